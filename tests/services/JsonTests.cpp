/*
 * Checks the conversion between C++ records and JSON text, and the loading of JSON files. Records
 * registered with STRATA_JSON_RECORD are written in declaration order and read back leniently: a
 * member that is absent or of the wrong type keeps its default, while text whose top level is not
 * an object yields no record. A parameterized suite runs the lenient reading over a table,
 * comparing whole Save values so that a change to an unrelated member is noticed as well. The file
 * tests look at the error text too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/services/Json.h"
#include "tests/services/TempDir.h"

using ::testing::HasSubstr;

namespace {

struct Wallet {
    int goldCount = 0;
    int goldBarCount = 0;
    bool operator==(const Wallet&) const = default;
};
STRATA_JSON_RECORD(Wallet, goldCount, goldBarCount)

struct Upgrade {
    std::string id = "saw";
    int level = 1;
    bool operator==(const Upgrade&) const = default;
};
STRATA_JSON_RECORD(Upgrade, id, level)

// Defaults that no JSON default (0, false, "") could fake.
struct Save {
    // The first member sorts last by name and the last member, alpha, sorts first. Output in
    // alphabetical order would therefore fail the text comparison.
    int zeta = 11;
    float speed = 1.25f;
    bool sound = true;
    std::string name = "player";
    std::vector<int> layers{3, 4};
    std::vector<std::string> tags{"a"};
    Upgrade saw;
    std::vector<Upgrade> upgrades{Upgrade{"car", 2}};
    std::vector<std::vector<float>> grid{{0.5f}};
    int alpha = 22;
    bool operator==(const Save&) const = default;
};
STRATA_JSON_RECORD(Save, zeta, speed, sound, name, layers, tags, saw, upgrades, grid, alpha)

}  // namespace

TEST(ServicesJson, WritesCompactTextInDeclarationOrder)
{
    EXPECT_EQ(ToJson(Wallet{5, 0}), R"({"goldCount":5,"goldBarCount":0})");
    EXPECT_EQ(ToJson(Save{}),
              R"({"zeta":11,"speed":1.25,"sound":true,"name":"player","layers":[3,4],"tags":["a"],)"
              R"("saw":{"id":"saw","level":1},"upgrades":[{"id":"car","level":2}],"grid":[[0.5]],"alpha":22})");
    // nlohmann conversions of a record give the same form.
    const nlohmann::ordered_json json = Wallet{1, 2};
    EXPECT_EQ(json.dump(), R"({"goldCount":1,"goldBarCount":2})");
}

TEST(ServicesJson, RecordsRoundTrip)
{
    Save save;
    save.zeta = -7;
    // One third has no exact binary form, so it comes back equal only if enough digits are
    // written.
    save.speed = 1.0f / 3.0f;
    save.sound = false;
    save.name = "quote \" backslash \\ newline \n tab \t unicode ü ✓";
    save.layers = {};
    save.tags = {"x", "", "y"};
    save.saw = {"drill", 9};
    save.upgrades = {{"a", 1}, {"b", 2}, {"c", 3}};
    save.grid = {{}, {1.5f, -2.0f}};
    save.alpha = std::numeric_limits<int>::min();
    const auto back = FromJson<Save>(ToJson(save));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, save);
}

TEST(ServicesJson, FloatsPrintShortAndReadBackExactly)
{
    // The list mixes rounding, range and sign cases: 3.4028235e38f is the largest finite float,
    // and 16777217 is 2^24 + 1, which a float can only hold as 16777216.
    const std::vector<float> values{0.1f, 1.0f / 3.0f, 1e-7f, 3.4028235e38f, -0.0f, 16777217.0f, 2.5f};
    const std::string text = ToJson(values);
    // Widened to double, 0.1f would print as 0.10000000149011612, so the comma right after 0.1
    // proves the short form.
    EXPECT_EQ(text.substr(0, 5), "[0.1,");
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed && parsed->is_array());
    ASSERT_EQ(parsed->size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ((*parsed)[i].get<float>(), values[i]) << i;
    EXPECT_EQ(ToJson(2.5f), "2.5");
}

TEST(ServicesJson, UnreadableTextGivesNothing)
{
    // Two kinds of text are rejected alike: malformed JSON, such as a trailing comma or extra text
    // after the object, and well-formed JSON whose top level is not an object, such as 5 or [{}].
    for (const char* text : {"", " ", "{", "}", "null", "[]", "[{}]", "5", "\"text\"", "true",
                             R"({"goldCount":5)", R"({"goldCount":5,})", "{} trailing", "\xff\xfe"}) {
        EXPECT_FALSE(FromJson<Wallet>(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(ParseJson("{").has_value());
    EXPECT_FALSE(ParseJson("").has_value());
    ASSERT_TRUE(ParseJson("[1, 2]").has_value());
    // A literal null parses successfully into a null value, which differs from the empty optional
    // that a failed parse gives.
    EXPECT_TRUE(ParseJson("null")->is_null());
}

struct MemberCase {
    // Also serves as the gtest name of the case, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    const char* text;
    Save expected;
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const MemberCase& c, std::ostream* out)
{
    *out << c.name;
}

class ServicesJsonMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(ServicesJsonMembers, MissingOrMistypedMembersKeepDefaults)
{
    const auto save = FromJson<Save>(GetParam().text);
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(*save, GetParam().expected) << ToJson(*save);
}

namespace {

// Starts from the defaults and applies one change, so a case states only the members expected to
// differ.
Save With(auto change)
{
    Save save;
    change(save);
    return save;
}

}  // namespace

// Vectors are taken whole or not at all: [1,"two",3] leaves layers at {3,4} rather than {1,3}.
// Nested records merge member by member, so {"level":4} keeps the id "saw", and a record inside a
// vector starts from its own type's defaults, so {"id":"z"} gets level 1. Integers outside the int
// range, such as 3000000000, are refused instead of wrapped. The blank first argument leaves the
// suite name without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , ServicesJsonMembers,
    ::testing::Values(
        MemberCase{"Empty", "{}", Save{}},
        MemberCase{"IntGiven", R"({"zeta":5})", With([](Save& s) { s.zeta = 5; })},
        MemberCase{"OrderDoesNotMatter", R"({"alpha":1,"zeta":2})", With([](Save& s) { s.alpha = 1, s.zeta = 2; })},
        MemberCase{"IntFromString", R"({"zeta":"x"})", Save{}},
        MemberCase{"IntFromNull", R"({"zeta":null})", Save{}},
        MemberCase{"IntFromFraction", R"({"zeta":1.5})", Save{}},
        MemberCase{"IntAboveRange", R"({"zeta":3000000000})", Save{}},
        MemberCase{"IntBelowRange", R"({"zeta":-3000000000})", Save{}},
        MemberCase{"IntFromBool", R"({"zeta":true})", Save{}},
        MemberCase{"FloatFromInt", R"({"speed":2})", With([](Save& s) { s.speed = 2.0f; })},
        MemberCase{"FloatFromString", R"({"speed":"fast"})", Save{}},
        MemberCase{"BoolFromNumber", R"({"sound":0})", Save{}},
        MemberCase{"BoolGiven", R"({"sound":false})", With([](Save& s) { s.sound = false; })},
        MemberCase{"StringFromNumber", R"({"name":7})", Save{}},
        MemberCase{"VectorWithWrongElement", R"({"layers":[1,"two",3]})", Save{}},
        MemberCase{"VectorFromObject", R"({"layers":{}})", Save{}},
        MemberCase{"EmptyVector", R"({"layers":[]})", With([](Save& s) { s.layers.clear(); })},
        MemberCase{"NestedPartial", R"({"saw":{"level":4}})", With([](Save& s) { s.saw.level = 4; })},
        MemberCase{"NestedWrongMember", R"({"saw":{"level":"x","id":"blade"}})",
                   With([](Save& s) { s.saw.id = "blade"; })},
        MemberCase{"NestedFromArray", R"({"saw":[1]})", Save{}},
        MemberCase{"VectorOfRecordsPartial", R"({"upgrades":[{"id":"z"}]})",
                   With([](Save& s) { s.upgrades = {Upgrade{"z", 1}}; })},
        MemberCase{"VectorOfRecordsWithWrongElement", R"({"upgrades":[{"id":"z"},5]})", Save{}},
        MemberCase{"NestedVectors", R"({"grid":[[1],[2,3]]})", With([](Save& s) { s.grid = {{1.0f}, {2.0f, 3.0f}}; })},
        MemberCase{"UnknownMembersIgnored", R"({"unknown":1,"zeta":{"deep":[1]},"alpha":3})",
                   With([](Save& s) { s.alpha = 3; })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServicesJson, WrongTypeOfTheWalletFieldKeepsItsDefault)
{
    // The bad first member must not stop the reading of the second.
    const auto wallet = FromJson<Wallet>(R"({"goldCount":"x","goldBarCount":4})");
    ASSERT_TRUE(wallet.has_value());
    EXPECT_EQ(*wallet, (Wallet{0, 4}));
}

TEST(ServicesJson, InvalidUtf8IsWrittenWithoutThrowing)
{
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on it by default. Only the
    // level is compared afterwards, since the id cannot pass through valid JSON text unchanged.
    Upgrade upgrade{"bad \xff byte", 1};
    std::string text;
    ASSERT_NO_THROW(text = ToJson(upgrade));
    const auto back = FromJson<Upgrade>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->level, 1);
}

TEST(ServicesJson, LoadJsonFileKeepsOrderAndExplainsFailures)
{
    TempDir dir;
    WriteFile(dir / "good.json", R"({"z": 1, "a": [true], "m": {"y": 2, "b": 3}})");
    std::string error;
    const auto good = LoadJsonFile(dir / "good.json", &error);
    ASSERT_TRUE(good.has_value()) << error;
    // The sorted default object type of nlohmann would print a, m, z here; the file's order has to
    // hold in the nested object as well.
    EXPECT_EQ(good->dump(), R"({"z":1,"a":[true],"m":{"y":2,"b":3}})");

    const auto missing = dir / "missing.json";
    EXPECT_FALSE(LoadJsonFile(missing, &error).has_value());
    EXPECT_THAT(error, ::testing::StartsWith("cannot open " + missing.string()));

    // On Linux a directory can often be opened for reading and fails only at the first read, so it
    // is tested apart from a missing file.
    EXPECT_FALSE(LoadJsonFile(dir.path(), &error).has_value());
    EXPECT_THAT(error, ::testing::StartsWith("cannot open " + dir.path().string()));

    const auto bad = dir / "bad.json";
    // The parse error falls on the closing brace: the first line takes 8 bytes, the newline is
    // byte 9, and the brace is the seventh byte after it, so 9 + 7 = 16, counted from one.
    WriteFile(bad, "{\"a\": 1,\n \"b\": }");
    EXPECT_FALSE(LoadJsonFile(bad, &error).has_value());
    EXPECT_THAT(error, ::testing::StartsWith(bad.string() + ": parse error at byte 16: "));
    EXPECT_THAT(error, ::testing::Not(HasSubstr("json.exception")));

    const auto empty = dir / "empty.json";
    WriteFile(empty, "");
    EXPECT_FALSE(LoadJsonFile(empty).has_value());  // no error sink is fine
}
