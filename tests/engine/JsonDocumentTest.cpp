/*
 * Checks that a parsed JSON document remembers where each value stood and that its errors name
 * that place. The first tests look values up from the root and ask the document for position, text
 * or number; the parameterised test feeds broken texts to Parse and inspects the exception's
 * message.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonDocument.h"

namespace engine {
namespace {

TEST(JsonDocument, EveryValueKnowsItsLineAndColumn) {
    JsonDocument doc = JsonDocument::Parse("a.json", "{\n  \"list\": [1,\n    \"two\"],\n  \"o\": {\"k\": null}\n}");
    const auto& list = doc.root()["list"];
    EXPECT_EQ(doc.PlaceOf(list).line, 2);
    // Lines and columns count from 1: two spaces, six characters of "list" with its quotes, a
    // colon and a space put the bracket in column 11.
    EXPECT_EQ(doc.PlaceOf(list).column, 11);
    EXPECT_EQ(doc.PlaceOf(list[1]).line, 3);
    EXPECT_EQ(doc.PlaceOf(list[1]).column, 5);
    EXPECT_EQ(doc.PlaceOf(doc.root()["o"]["k"]).line, 4);
    EXPECT_EQ(doc.ErrorAt(list[1], "expected a number").what(), std::string("a.json:3:5: expected a number"));
}

TEST(JsonDocument, TextAndEscapesComeThroughWhole) {
    JsonDocument doc = JsonDocument::Parse("t.json", R"({"s": "Sa\u00fade \"x\"\n", "ru": "Здоровье", "big": 1e3, "n": -7})");
    EXPECT_EQ(doc.String(doc.root()["s"]), "Saúde \"x\"\n");
    EXPECT_EQ(doc.String(doc.root()["ru"]), "Здоровье");
    EXPECT_EQ(doc.Number(doc.root()["big"]), 1000.0);
    EXPECT_EQ(doc.Integer(doc.root()["n"]), -7);
    // 1e3 is written as a floating-point number, so it is refused as an integer although its value
    // is whole.
    EXPECT_THROW(doc.Integer(doc.root()["big"]), ContentError);
}

struct BadJson {
    const char* text;
    const char* where;
    const char* says;
};

class JsonDocumentErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(JsonDocumentErrors, NameThePlaceAndWhatWasExpected) {
    try {
        JsonDocument::Parse("bad.json", GetParam().text);
        // Reached only if Parse accepts the text.
        FAIL() << "parsed";
    } catch (const ContentError& error) {
        std::string what = error.what();
        // The closing ": " makes the column exact; without it an expected 1:1 would also match
        // 1:10.
        EXPECT_NE(what.find(std::string("bad.json:") + GetParam().where + ": "), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Json, JsonDocumentErrors,
    ::testing::Values(BadJson{"{\"a\": 1,\n \"b\" 2}", "2:6", "expected ':'"},
                      BadJson{"{\"a\": 1 \"b\": 2}", "1:9", "expected ',' or '}'"},
                      BadJson{"[1, 2", "1:6", "expected ',' or ']'"},
                      BadJson{"{\"a\": 1, \"a\": 2}", "1:10", "duplicate member \"a\""},
                      BadJson{"{\"a\": tru}", "1:7", "expected a value"},
                      BadJson{"\"open", "1:6", "unterminated string"},
                      BadJson{"{} {}", "1:4", "expected the end of the file"},
                      BadJson{"", "1:1", "found the end of the file"}));

}  // namespace
}  // namespace engine
