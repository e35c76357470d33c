/*
 * Tests how manifest JSON becomes robot entries and how files are then looked up by robot type and
 * path key. Parsing forgives at two levels: an entry that does not map is dropped on its own,
 * while text that is not a valid array, or a file that cannot be read, gives an empty manifest. A
 * caller therefore meets bad input as an absent entry.
 */
#include "firmware/app/FirmwareManifestModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kuldar::firmware {
namespace {

TEST(FirmwareManifestModelTest, MapsEachEntryUnderItsTypeWithSnakeCaseKeys) {
    const FirmwareManifestModel manifest = FirmwareManifestModel::parse(R"([
        {"robot_type": "KEST", "files": [
            {"path": "nordicimagepath", "version": "1.3.0", "filename": "kest_nordic.zip",
             "version_at_which_update_is_optional": "1.2.0", "min_version": "1.0.0", "unknown": 5},
            {"path": "stimagepath", "version": "2.0.1", "filename": "kest_st.bin", "min_version": null}]},
        {"robot_type": "ZUNO"}
    ])");
    ASSERT_EQ(manifest.robots().size(), 2u);
    const FirmwareRobotModel* kest = manifest.manifestForRobotType("KEST");
    ASSERT_NE(kest, nullptr);
    EXPECT_EQ(kest->mainFirmwareInfo(),
              (FirmwareFileInfoModel{"nordicimagepath", "1.3.0", "kest_nordic.zip", "1.2.0", "1.0.0"}));
    // A null "min_version" reads the same as one left out.
    EXPECT_EQ(kest->secondaryFirmwareInfo(),
              (FirmwareFileInfoModel{"stimagepath", "2.0.1", "kest_st.bin", std::nullopt, std::nullopt}));
    EXPECT_EQ(kest->mainMetadataInfo(), std::nullopt);
    ASSERT_NE(manifest.manifestForRobotType("ZUNO"), nullptr);
    // An entry without "files" is kept with an empty list, unlike one whose "files" has the wrong
    // kind.
    EXPECT_TRUE(manifest.manifestForRobotType("ZUNO")->files.empty());
    EXPECT_EQ(manifest.manifestForRobotType("QVX"), nullptr);
}

TEST(FirmwareManifestModelTest, SkipsEntriesThatDoNotMapAndKeepsTheOthers) {
    // Each sample breaks one rule: the entry is no object, the type is missing, empty or no text,
    // or the files or their values have the wrong kind. Versions must be text, so the number 1.0
    // drops the entry too.
    const char* badEntries[] = {
        R"(5)",
        R"("KEST")",
        R"({"files": []})",
        R"({"robot_type": 7, "files": []})",
        R"({"robot_type": "", "files": []})",
        R"({"robot_type": "BAD", "files": {"path": "v1path"}})",
        R"({"robot_type": "BAD", "files": [3]})",
        R"({"robot_type": "BAD", "files": [{"path": 1}]})",
        R"({"robot_type": "BAD", "files": [{"path": "v1path", "version": [1, 2]}]})",
        R"({"robot_type": "BAD", "files": [{"path": "v1path", "min_version": 1.0}]})",
    };
    for (const char* bad : badEntries) {
        // The bad entry stands between two good ones, so a parser that stopped at it would lose
        // the last and count 1 instead of 2.
        const std::string text = std::string(R"([{"robot_type": "ZUNO", "files": []}, )") + bad +
                                 R"(, {"robot_type": "QVX", "files": []}])";
        const FirmwareManifestModel manifest = FirmwareManifestModel::parse(text);
        EXPECT_EQ(manifest.robots().size(), 2u) << bad;
        EXPECT_EQ(manifest.manifestForRobotType("BAD"), nullptr) << bad;
    }
}

TEST(FirmwareManifestModelTest, TextThatIsNoArrayGivesAnEmptyManifest) {
    // In the last text the byte 0xC3 opens a two-byte UTF-8 sequence that the quote cuts short;
    // this spoils the whole text, not just one entry.
    for (const char* text : {"", "[", "{\"robot_type\": \"KEST\"}", "null", "[{\"robot_type\": \"KEST\"}", "\xff\xfe[]",
                             "[{\"robot_type\": \"K\xc3\"}]"}) {
        EXPECT_TRUE(FirmwareManifestModel::parse(text).robots().empty()) << text;
    }
}

TEST(FirmwareManifestModelTest, AMissingOrUnreadableFileGivesAnEmptyManifest) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_TRUE(FirmwareManifestModel::parseFile(folder / "kq-no-such-manifest.json").robots().empty());
    // A folder exists but cannot be read as text, and must count as a missing file does.
    EXPECT_TRUE(FirmwareManifestModel::parseFile(folder).robots().empty());
}

TEST(FirmwareManifestModelTest, AOneFileEntryAnswersEveryLookup) {
    const FirmwareFileInfoModel only{"v1path", "4.1.0", "kuldar.bin", std::nullopt, std::nullopt};
    const FirmwareRobotModel one{"KULDAR", {only}};
    EXPECT_EQ(one.mainFirmwareInfo(), only);
    // With a single file the path key is not compared, so "v1path" answers for the secondary
    // processor as well.
    EXPECT_EQ(one.secondaryFirmwareInfo(), only);
    EXPECT_EQ(one.secondaryMetadataInfo(), only);

    const FirmwareFileInfoModel second{"stimagepath", "1.0.0", "b.bin", std::nullopt, std::nullopt};
    const FirmwareFileInfoModel third{"stimagepath", "2.0.0", "c.bin", std::nullopt, std::nullopt};
    const FirmwareRobotModel several{"KEST", {only, second, third}};
    EXPECT_EQ(several.fileInfoForPath("v1path"), only);
    // Two files share this key and the first one listed wins, so their order in the manifest
    // matters.
    EXPECT_EQ(several.secondaryFirmwareInfo(), second);
    // With several files there is no such fallback: a key that none of them has finds nothing.
    EXPECT_EQ(several.mainFirmwareInfo(), std::nullopt);
    EXPECT_EQ(FirmwareRobotModel{}.mainFirmwareInfo(), std::nullopt);
}

}  // namespace
}  // namespace kuldar::firmware
