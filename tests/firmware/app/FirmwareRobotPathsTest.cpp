/*
 * Checks the FirmwareRobotPaths lookups against a table with one row per robot type. For each row
 * the loop asks once for the product slug and twice for the pack, the chip path and the metadata
 * path, with the main and then the secondary update path. An empty optional in a row means the
 * lookup must return no value, which is not the same as an empty string.
 */
#include "firmware/app/FirmwareRobotPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kuldar::firmware {
namespace {

using Text = std::optional<std::string>;

// The text fields share one type, so two swapped values in a row still compile and show up only as
// failed expectations.
struct Row {
    int type;
    Text product, mainPack, secondaryPack, mainChip, secondaryChip, mainMetadata, secondaryMetadata;
};

TEST(FirmwareRobotPathsTest, EveryRobotTypeHasItsProductPacksAndPathKeys) {
    const Text none;
    const Text v1 = "v1path", nordic = "nordicimagepath", st = "stimagepath";
    const Text oldPack = "mainapp_ota", nordicPack = "nordic_mainapp_ota", stPack = "st_mainapp_ota";
    // Types 0, 11 and -3 have no slug and no pack, yet their main chip path is still v1path. Type
    // 8 uses the nordic pack without a secondary one, and only type 10 has metadata paths.
    const Row rows[] = {
        {0, none, none, none, v1, none, none, none},
        {1, "kuldar", oldPack, none, v1, none, none, none},
        {2, "ruxel", oldPack, none, v1, none, none, none},
        {3, "tx4", oldPack, none, v1, none, none, none},
        {4, "trovplus", oldPack, none, v1, none, none, none},
        {5, "tx5d", nordicPack, stPack, nordic, st, none, none},
        {6, "m4k4", nordicPack, stPack, nordic, st, none, none},
        {7, "m4p7", nordicPack, stPack, nordic, st, none, none},
        {8, "zuno", nordicPack, none, nordic, none, none, none},
        {9, "kest", nordicPack, stPack, nordic, st, none, none},
        {10, "qvx", nordicPack, stPack, nordic, st, "nordicmetadatapath", "stmetadatapath"},
        {11, none, none, none, v1, none, none, none},
        {-3, none, none, none, v1, none, none, none},
    };
    for (const Row& row : rows) {
        // Adds the robot type to the message of a failure in this pass, which otherwise would not
        // say which row it came from.
        SCOPED_TRACE(row.type);
        EXPECT_EQ(FirmwareRobotPaths::productSlug(row.type), row.product);
        EXPECT_EQ(FirmwareRobotPaths::contentPackSlug(row.type, FirmwareUpdatePathMain), row.mainPack);
        EXPECT_EQ(FirmwareRobotPaths::contentPackSlug(row.type, FirmwareUpdatePathSecondary), row.secondaryPack);
        EXPECT_EQ(FirmwareRobotPaths::chipPath(row.type, FirmwareUpdatePathMain), row.mainChip);
        EXPECT_EQ(FirmwareRobotPaths::chipPath(row.type, FirmwareUpdatePathSecondary), row.secondaryChip);
        EXPECT_EQ(FirmwareRobotPaths::metadataPath(row.type, FirmwareUpdatePathMain), row.mainMetadata);
        EXPECT_EQ(FirmwareRobotPaths::metadataPath(row.type, FirmwareUpdatePathSecondary), row.secondaryMetadata);
        // A path other than the two has nothing.
        EXPECT_EQ(FirmwareRobotPaths::chipPath(row.type, 2), none);
        EXPECT_EQ(FirmwareRobotPaths::contentPackSlug(row.type, 7), none);
    }
}

}  // namespace
}  // namespace kuldar::firmware
