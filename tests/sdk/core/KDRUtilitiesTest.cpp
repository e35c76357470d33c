/*
 * Covers the KDRUtilities helpers that work on names and text: toy type from a name prefix,
 * generation checks, response code names, Base64 in two forms, trimming, path checks and JSON
 * output. Many inputs may be absent, and the helpers differ in how they answer absent, blank and
 * malformed text, which the tables fix case by case. The Mesk-friendly Base64 form is checked by
 * sending it through a KDRMesk message and back. Tests that read log lines turn logging on first.
 */
#include "sdk/core/KDRUtilities.h"

#include "sdk/core/KDRMesk.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace {

using kuldar::test::LogCapture;
using Text = KDRUtilities::Text;

TEST(KDRUtilitiesToyType, PrefixBeforeTheFirstHyphenMatchedExactly)
{
    // The whole name counts as the prefix when it has no hyphen, so "TX" gives 1. "TXX-1" gives 0
    // because a longer prefix is no match, and "-TX" because its prefix is empty.
    const std::vector<std::pair<std::string, int32_t>> cases{
        {"TX-1234", 1}, {"GX-1", 2},  {"VT-1", 3},  {"7H-1", 4},         {"TR-1", 5},
        {"K4-1", 6},    {"Kuldar-ABC", 7}, {"JW-1", 8}, {"ZU-1", 9},     {"P7-1", 10},
        {"WQ-1", 11},   {"YF-1", 12}, {"KS-1", 13}, {"PT-1", 14},        {"NX-1", 15},
        {"LR-1-2", 16}, {"TX", 1},    {"tx-1234", 0}, {"", 0},           {"TXX-1", 0},
        {"-TX", 0},     {"Kuldar", 7}, {"kuldar-1", 0}, {"NX 1", 0},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(KDRUtilities::toyTypeFromName(name), type) << name;
    }
}

TEST(KDRUtilitiesToyType, UnknownPrefixIsLogged)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    EXPECT_EQ(KDRUtilities::toyTypeFromName("tx-1234"), KDRToyTypeUnknown);
    EXPECT_EQ(capture.infos(),
              std::vector<std::string>{
                  "(KDRUtilities) INFO >> Unknown toy prefix 'tx' for toy name 'tx-1234'"});
}

TEST(KDRUtilitiesToyType, GenerationSets)
{
    const std::set<int32_t> v1{1, 4, 5, 7};
    const std::set<int32_t> v2{2, 3, 6, 8, 9, 10, 13, 14, 15, 16};
    // The range runs one past the types 0 to 16 on either side. Types 11 and 12 are in neither
    // set, so a toy that isn't V1 isn't necessarily V2.
    for (int32_t type = -1; type <= 17; ++type) {
        const auto toyType = static_cast<KDRToyType>(type);
        EXPECT_EQ(KDRUtilities::isTypeV1Toy(toyType), v1.contains(type)) << type;
        EXPECT_EQ(KDRUtilities::isTypeV2Toy(toyType), v2.contains(type)) << type;
    }
    EXPECT_TRUE(KDRUtilities::isV1Toy("Kuldar-AB"));
    EXPECT_TRUE(KDRUtilities::isV2Toy("NX-12"));
    EXPECT_FALSE(KDRUtilities::isV1Toy("WQ-12"));
    EXPECT_FALSE(KDRUtilities::isV2Toy("WQ-12"));
    EXPECT_FALSE(KDRUtilities::isV2Toy("nx-12"));
}

TEST(KDRUtilitiesResponseCode, NamesAndUnknown)
{
    const std::vector<std::string> names{
        "SUCCESS",         "BAD_DEVICE_ID",   "BAD_COMMAND_ID", "NOT_YET_IMPLEMENTED",
        "COMMAND_IS_RESTRICTED", "BAD_DATA_LENGTH", "COMMAND_FAILED", "BAD_PARAMETER_VALUE",
        "BUSY",            "BAD_TARGET_ID",   "TARGET_UNAVAILABLE"};
    for (int32_t code = 0; code < 11; ++code) {
        EXPECT_EQ(KDRUtilities::getApiCommandErrorDescriptionFromCode(code),
                  names[static_cast<std::size_t>(code)]);
    }
    // Codes outside 0 to 10, negative ones included, must give the fallback name.
    for (int32_t code : {11, 255, -1, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(KDRUtilities::getApiCommandErrorDescriptionFromCode(code), "API_ERROR_UNKNOWN");
    }
}

TEST(KDRUtilitiesBase64, EncodeTrimsAndPads)
{
    EXPECT_EQ(KDRUtilities::encodeBase64("a"), "YQ==");
    EXPECT_EQ(KDRUtilities::encodeBase64("ab"), "YWI=");
    EXPECT_EQ(KDRUtilities::encodeBase64(" \tabc\t "), "YWJj");
    EXPECT_EQ(KDRUtilities::encodeBase64("\u00E9\u2713"), "w6ninJM=");
    // 100 bytes make 136 characters, long enough for an encoder that wraps lines at 64 or 76 to
    // insert a break.
    EXPECT_EQ(KDRUtilities::encodeBase64(std::string(100, 'x')).find('\n'), std::string::npos);
    EXPECT_EQ(KDRUtilities::encodeBase64("  "), "");
    EXPECT_EQ(KDRUtilities::encodeBase64(std::nullopt), "");
}

TEST(KDRUtilitiesBase64, DecodeRejectsWhatIsNotBase64OrUtf8)
{
    // Padding must be complete and at the end, and a leading space is rejected, not trimmed,
    // although wholly blank text gives an empty result.
    const std::vector<std::pair<std::string, Text>> cases{
        {"YWJj", "abc"},       {"YQ==", "a"},         {"w6ninJM=", "\u00E9\u2713"},
        {"YQ=", std::nullopt}, {"YQ", std::nullopt},  {"Y!==", std::nullopt},
        {"YQ==YQ==", std::nullopt}, {"Y===", std::nullopt}, {" YQ==", std::nullopt},
        {"/w==", std::nullopt},  // the byte 0xFF is not UTF-8
        {"7aCA", std::nullopt},  // an encoded surrogate is not UTF-8 either
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(KDRUtilities::decodeBase64(text), expected) << text;
    }
    EXPECT_EQ(KDRUtilities::decodeBase64(" \t"), "");
    EXPECT_EQ(KDRUtilities::decodeBase64(std::nullopt), "");
}

TEST(KDRUtilitiesBase64, MeskFriendlyFormSurvivesAMeskMessage)
{
    // A '=' would end a value inside a Mesk message, so this form writes the padding as '|'.
    EXPECT_EQ(KDRUtilities::encodeBase64MeskFriendly("a"), "YQ||");
    EXPECT_EQ(KDRUtilities::decodeBase64MeskFriendly("YQ||"), "a");
    EXPECT_EQ(KDRUtilities::encodeBase64MeskFriendly(" "), "");
    EXPECT_EQ(KDRUtilities::decodeBase64MeskFriendly(std::nullopt), "");
    // With its padding restored this is "Y===", which plain decoding rejects too.
    EXPECT_EQ(KDRUtilities::decodeBase64MeskFriendly("Y|||"), std::nullopt);

    // This text holds the Mesk separators '=', ';', '(', ')' and the comma; none of them may be
    // left once it is encoded.
    const std::string plain = "name=K;x(1),2";
    const std::string encoded = KDRUtilities::encodeBase64MeskFriendly(plain);
    const KDRMesk sent("n", 'b', KDRMesk::Arguments{{"v", encoded}});
    const auto received = KDRMesk::initWithString(sent.string());
    ASSERT_TRUE(received && received->arguments());
    EXPECT_EQ(KDRUtilities::decodeBase64MeskFriendly(received->arguments()->at("v").text()), plain);
}

TEST(KDRUtilitiesBase64, BarInThePlainTextTravelsAsQuestionMark)
{
    const std::string encoded = KDRUtilities::encodeBase64MeskFriendly("a|b");
    // The round trip isn't exact for a bar, so this form can't carry text in which '|' must be
    // kept.
    EXPECT_EQ(KDRUtilities::decodeBase64MeskFriendly(encoded), "a?b");
}

TEST(KDRUtilitiesBase64, ConversionsAreLogged)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    KDRUtilities::encodeBase64(" a ");
    KDRUtilities::decodeBase64("/w==");
    KDRUtilities::encodeBase64MeskFriendly("a");
    KDRUtilities::decodeBase64MeskFriendly("YQ||");
    EXPECT_TRUE(capture.containsInfo("(KDRUtilities) INFO >> Trimmed ' a ' to 'a'"));
    EXPECT_TRUE(capture.containsInfo("(KDRUtilities) INFO >> Encoded 'a' to 'YQ=='"));
    // The decoded byte 0xFF isn't UTF-8, so the result is absent and is logged as '(null)'.
    EXPECT_TRUE(capture.containsInfo("(KDRUtilities) INFO >> Decoded '/w==' to '(null)'"));
    EXPECT_TRUE(capture.containsInfo("INFO >> Encoded (mesk friendly) 'a' to 'YQ||'"));
    EXPECT_TRUE(capture.containsInfo("INFO >> Decoded (mesk friendly) 'YQ||' to 'a'"));
}

TEST(KDRUtilitiesText, TrimKeepsLineBreaks)
{
    // Tabs and Unicode spaces such as U+00A0 and U+3000 are cut at the ends, line breaks aren't.
    // Absent text stays absent, but blank text becomes empty.
    const std::vector<std::pair<Text, Text>> cases{
        {std::nullopt, std::nullopt},
        {" \t a b \t", "a b"},
        {"\na\n", "\na\n"},
        {"\u00A0\u3000x\u2009\u202F", "x"},
        {"\u00E9", "\u00E9"},
        {"   ", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(KDRUtilities::trim(text), expected);
    }
}

TEST(KDRUtilitiesText, BlankChecks)
{
    EXPECT_TRUE(KDRUtilities::isNilOrEmpty(std::nullopt));
    EXPECT_TRUE(KDRUtilities::isNilOrEmpty(""));
    EXPECT_FALSE(KDRUtilities::isNilOrEmpty(" "));
    EXPECT_TRUE(KDRUtilities::isNillOrWhiteSpace(std::nullopt));
    EXPECT_TRUE(KDRUtilities::isNillOrWhiteSpace(" \t\u00A0"));
    // A line break doesn't count as white space here, in line with trim.
    EXPECT_FALSE(KDRUtilities::isNillOrWhiteSpace("\n"));
    EXPECT_FALSE(KDRUtilities::isNillOrWhiteSpace(" a "));
}

TEST(KDRUtilitiesText, ValidFileIsAnExistingPath)
{
    const auto path = std::filesystem::path(testing::TempDir()) / "KDRUtilitiesTest.file";
    // The temporary stream closes the file at the end of this statement, before the checks and the
    // removal.
    std::ofstream(path) << "x";
    EXPECT_TRUE(KDRUtilities::isValidFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_FALSE(KDRUtilities::isValidFile(path.string()));
    EXPECT_FALSE(KDRUtilities::isValidFile(" "));
    EXPECT_FALSE(KDRUtilities::isValidFile(std::nullopt));
}

TEST(KDRUtilitiesJson, CompactBytesOfObjectsAndArrays)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    // The extra braces around the inner object make the value of "Connect" an array with one
    // element.
    const nlohmann::json profile = {{"Connect", {{{"a", 1}, {"b", "x"}, {"c", 1.5}, {"d", true}}}}};
    const auto bytes = KDRUtilities::serializeToJson(profile);
    // nlohmann::json sorts object keys by default, so the text can be compared as a whole.
    const std::string expected = R"({"Connect":[{"a":1,"b":"x","c":1.5,"d":true}]})";
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
    EXPECT_TRUE(capture.containsInfo("(KDRUtilities) INFO >> Serialized json: " + expected));
    EXPECT_EQ(KDRUtilities::serializeToJson(nlohmann::json::array()),
              (KDRUtilities::Bytes{'[', ']'}));
}

TEST(KDRUtilitiesJson, WhatJsonCannotHoldGivesNothing)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    // The top level must be an object or array, which rules out the first two. NaN and infinity
    // have no JSON form, and nlohmann would write them as null unless they are caught first;
    // "\xFF" isn't valid UTF-8, on which its dump throws by default.
    const std::vector<nlohmann::json> cases{
        "text",
        42,
        nlohmann::json{{"a", std::nan("")}},
        nlohmann::json::array({std::numeric_limits<double>::infinity()}),
        nlohmann::json{{"a", "\xFF"}},
    };
    for (const auto& object : cases) {
        EXPECT_FALSE(KDRUtilities::serializeToJson(object).has_value());
    }
    const std::string warning = "(KDRUtilities) WARNING >> Unable to serialize data to JSON";
    // One warning per case and nothing else: a failure must not also log a serialized text.
    EXPECT_EQ(capture.infos(), std::vector<std::string>(cases.size(), warning));
}

}  // namespace
