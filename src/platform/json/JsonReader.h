#pragma once
// Reads the members of one JSON object into plain fields with one rule for every file the game
// reads: an integer is a whole number (2 or 2.0, never 2.9) inside the target's range, a float
// is a finite number inside the given range, a string is a JSON string. A member that breaks the
// rule is left as the caller holds it and reported by its path ("chapters[2].levelSets[0].name:
// ..."); whether one report spoils the whole file is the caller's choice.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexiloop {

class JsonReader {
public:
    using Json = nlohmann::ordered_json;
    enum class Need { Optional, Required };

    static constexpr std::int64_t INT_LOW = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t INT_HIGH = std::numeric_limits<std::int32_t>::max();

    // A reader of `object` (which must be a JSON object) whose member paths start with `path`.
    JsonReader(const Json& object, std::string path = {});

    // Members. An absent member leaves `out` alone: fine when optional, reported when required.
    bool Int(const char* name, int& out, Need need = Need::Optional, std::int64_t low = INT_LOW,
             std::int64_t high = INT_HIGH);
    bool Int64(const char* name, std::int64_t& out, Need need = Need::Optional);
    bool Float(const char* name, float& out, float low, float high, Need need = Need::Optional);
    bool Bool(const char* name, bool& out, Need need = Need::Optional);
    bool String(const char* name, std::string& out, Need need = Need::Optional);
    // The nested object or array; nullptr when absent (reported when required) or of another kind.
    const Json* Object(const char* name, Need need = Need::Optional);
    const Json* Array(const char* name, Need need = Need::Optional);
    // A reader of a nested object that reports into the same list.
    JsonReader Nested(const Json& object, const std::string& path) const;

    // One value on its own (array elements), reported under `path`.
    bool IntValue(const Json& value, const std::string& path, int& out, std::int64_t low = INT_LOW,
                  std::int64_t high = INT_HIGH);
    bool StringValue(const Json& value, const std::string& path, std::string& out);

    // The integer a value stands for under the rule above, within int64; nothing otherwise.
    static std::optional<std::int64_t> WholeNumber(const Json& value);

    std::string PathOf(const char* name) const;
    static std::string PathOf(const std::string& base, std::size_t index);
    void Report(const std::string& path, const std::string& reason);
    // A member that is there but not of the kind it must be (a string where a number belongs,
    // 5.7 for a count): its value is lost, not merely brought into range.
    void ReportMistyped(const std::string& path, const std::string& reason);

    struct Problem {
        std::string path;    // "progressPlayData.letters[3].state"; empty for the document itself
        std::string reason;
        bool mistyped = false;
        std::string ToString() const { return (path.empty() ? std::string("the document") : path) + ": " + reason; }
    };
    // Every report, in the order found.
    const std::vector<Problem>& Problems() const { return *problems_; }
    bool Ok() const { return problems_->empty(); }
    // The first report as "path: reason", for readers that refuse the whole file on one.
    std::string FirstProblem() const { return problems_->empty() ? std::string() : problems_->front().ToString(); }

private:
    JsonReader(const Json& object, std::string path, std::shared_ptr<std::vector<Problem>> problems);
    const Json* Find(const char* name, Need need);

    const Json& object_;
    std::string path_;
    std::shared_ptr<std::vector<Problem>> problems_;
};

}  // namespace lexiloop
