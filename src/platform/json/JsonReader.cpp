#include "platform/json/JsonReader.h"

#include <cmath>

namespace lexiloop {

namespace {

// Kind names a reader of a data file knows, rather than the parser's internal ones.
std::string KindOf(const JsonReader::Json& value) {
    // Numbers are quoted with their value, as in "the number 2.9"; other kinds give only the type
    // name, as in "a string".
    if (value.is_number_integer()) return "the integer " + value.dump();
    if (value.is_number_float()) return "the number " + value.dump();
    return std::string("a ") + value.type_name();
}

}  // namespace

JsonReader::JsonReader(const Json& object, std::string path)
    : JsonReader(object, std::move(path), std::make_shared<std::vector<Problem>>()) {}

// Only a reference to the object is kept, so the JSON document must outlive the reader.
JsonReader::JsonReader(const Json& object, std::string path, std::shared_ptr<std::vector<Problem>> problems)
    : object_(object), path_(std::move(path)), problems_(std::move(problems)) {}

// The path replaces this reader's own and is not appended to it, so the caller passes the full
// one, such as "chapters[2]". Because the list is shared, Ok() on the outer reader also covers
// problems found in the nested one.
JsonReader JsonReader::Nested(const Json& object, const std::string& path) const {
    return JsonReader(object, path, problems_);
}

// With the path "chapters[2]" the member "name" becomes "chapters[2].name"; with an empty path it
// stays "name", without a leading dot.
std::string JsonReader::PathOf(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }

std::string JsonReader::PathOf(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

void JsonReader::Report(const std::string& path, const std::string& reason) {
    problems_->push_back({path, reason, false});
}

void JsonReader::ReportMistyped(const std::string& path, const std::string& reason) {
    problems_->push_back({path, reason, true});
}

// A member holding JSON null is present: it is returned here and then reported by the typed
// methods as the wrong kind. A value that is not an object acts as one without members.
const JsonReader::Json* JsonReader::Find(const char* name, Need need) {
    if (object_.is_object()) {
        const auto it = object_.find(name);
        if (it != object_.end()) return &*it;
    }
    if (need == Need::Required) Report(PathOf(name), "missing");
    return nullptr;
}

std::optional<std::int64_t> JsonReader::WholeNumber(const Json& value) {
    // Must come before the test below, because is_number_integer is also true for unsigned values,
    // and one above the int64 maximum would turn negative there.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 itself is not representable as int64; the bound is exclusive.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        // 2.0 equals its floor and gives 2, and 1e3, which the parser holds as a float, gives
        // 1000; 2.9 was refused above.
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

bool JsonReader::IntValue(const Json& value, const std::string& path, int& out, std::int64_t low, std::int64_t high) {
    const auto number = WholeNumber(value);
    if (!number) {
        ReportMistyped(path, "must be a whole number, not " + KindOf(value));
        return false;
    }
    if (*number < low || *number > high) {
        Report(path, std::to_string(*number) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return false;
    }
    out = static_cast<int>(*number);
    return true;
}

bool JsonReader::StringValue(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
        ReportMistyped(path, "must be a string, not " + KindOf(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool JsonReader::Int(const char* name, int& out, Need need, std::int64_t low, std::int64_t high) {
    const Json* value = Find(name, need);
    // An absent optional member counts as success with the output untouched, so true does not
    // prove that a value was read. For a required one Find has already made the report.
    if (!value) return need == Need::Optional;
    return IntValue(*value, PathOf(name), out, low, high);
}

bool JsonReader::Int64(const char* name, std::int64_t& out, Need need) {
    const Json* value = Find(name, need);
    if (!value) return need == Need::Optional;
    const auto number = WholeNumber(*value);
    if (!number) {
        ReportMistyped(PathOf(name), "must be a whole number, not " + KindOf(*value));
        return false;
    }
    out = *number;
    return true;
}

bool JsonReader::Float(const char* name, float& out, float low, float high, Need need) {
    const Json* value = Find(name, need);
    if (!value) return need == Need::Optional;
    if (!value->is_number()) {
        ReportMistyped(PathOf(name), "must be a number, not " + KindOf(*value));
        return false;
    }
    const double d = value->get<double>();
    if (!(d >= static_cast<double>(low) && d <= static_cast<double>(high))) {
        Report(PathOf(name), value->dump() + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::Bool(const char* name, bool& out, Need need) {
    const Json* value = Find(name, need);
    if (!value) return need == Need::Optional;
    if (!value->is_boolean()) {
        ReportMistyped(PathOf(name), "must be true or false, not " + KindOf(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonReader::String(const char* name, std::string& out, Need need) {
    const Json* value = Find(name, need);
    if (!value) return need == Need::Optional;
    return StringValue(*value, PathOf(name), out);
}

const JsonReader::Json* JsonReader::Object(const char* name, Need need) {
    const Json* value = Find(name, need);
    if (value && !value->is_object()) {
        ReportMistyped(PathOf(name), "must be an object, not " + KindOf(*value));
        return nullptr;
    }
    return value;
}

const JsonReader::Json* JsonReader::Array(const char* name, Need need) {
    const Json* value = Find(name, need);
    if (value && !value->is_array()) {
        ReportMistyped(PathOf(name), "must be an array, not " + KindOf(*value));
        return nullptr;
    }
    return value;
}

}  // namespace lexiloop
