#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace lexiloop {
namespace {

// Gives valid JSON, arrays within arrays, so depth alone can be the ground for refusing it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, RefusesTextBeyondItsLimitsWithTheReasonAndParsesTheRest) {
    constexpr JsonLimits limits{64, 3};
    const struct {
        std::string text;
        const char* refusal;  // part of the reason; nullptr when the text parses
    } cases[] = {
        {Nested(3), nullptr},
        {Nested(4), "nested more than 3"},
        {R"({"a":{"b":[1]}})", nullptr},
        {R"({"a":{"b":[[1]]}})", "nested more than 3"},
        {R"({"a":"[[[[{{{{"})", nullptr},         // brackets in a string do not count
        {R"({"a":"\"[[[[","b":[1]})", nullptr},   // nor after an escaped quote
        {std::string(65, ' '), "too large: 65 bytes, more than the 64 bytes allowed"},
        {R"({"a":1e400})", "not JSON"},           // too large for a double
        {R"({"a":)", "not JSON"},
        {"", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto value = JsonText::Parse(c.text, limits, error);
        if (c.refusal) {
            EXPECT_FALSE(value);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        } else {
            EXPECT_TRUE(value) << error;
        }
    }
}

TEST(JsonText, ADocumentNestedAHundredThousandDeepIsRefusedBeforeParsing) {
    std::string error;
    // The text has 200,000 characters, below the 1,048,576 allowed here, so the refusal must come
    // from the depth.
    EXPECT_FALSE(JsonText::Parse(Nested(100000), {1 << 20, JsonText::MAX_DEPTH}, error));
    EXPECT_NE(error.find("nested more than 16"), std::string::npos) << error;
}

}  // namespace
}  // namespace lexiloop
