/*
 * Tests the decision for one processor as a plain function of the newest known file and the
 * robot's version, without manager or queue. Each row of a table is turned into a file model,
 * decided and compared: the result (0 update, 1 none or skippable, -1 below the minimum), whether
 * the update is optional, and the version to report.
 */
#include "firmware/app/FirmwarePathDecision.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kuldar::firmware {
namespace {

using Text = std::optional<std::string>;

// An unset text is an absent version. The fields from `result` on are the expected outcome, the
// ones before them the input.
struct Case {
    const char* name;
    Text latest, minimum, optionalFrom;
    bool remoteMatchesLocal;
    Text robot;
    int result;
    bool optionalUpdate;
    Text reported;
};

FullFirmwareFileInfoModel newest(const Case& row) {
    FullFirmwareFileInfoModel model;
    model.fileInfoModel = FirmwareFileInfoModel{"nordicimagepath", row.latest, "image.bin", row.optionalFrom, row.minimum};
    model.remoteVersionMatchesLocalVersion = row.remoteMatchesLocal;
    return model;
}

TEST(FirmwarePathDecisionTest, TheSevenRowsOfOnePath) {
    const Text none;
    // The minimum comes first: 0.9.9 is below 1.0.0 and gives -1 even where the optional 0.9.0
    // applies, though that row still sets the flag and reports 0.9.0.
    const Case cases[] = {
        {"no file version", none, none, none, false, "1.0.0", 1, false, none},
        {"no robot version", "1.3.0", none, none, false, none, 1, false, none},
        {"min newer than robot", "1.3.0", "1.0.0", none, false, "0.9.9", -1, false, "1.3.0"},
        {"min newer, optional applies", "1.3.0", "1.0.0", "0.9.0", false, "0.9.9", -1, true, "0.9.0"},
        {"optional newer than robot", "1.3.0", none, "1.2.5", false, "1.2.3", 0, false, "1.2.5"},
        {"robot at optional, latest newer", "1.3.0", none, "1.2.0", false, "1.2.3", 1, true, "1.2.0"},
        {"robot at optional exactly", "1.3.0", none, "1.2.3", false, "1.2.3", 1, true, "1.2.3"},
        {"robot at latest, optional set", "1.3.0", none, "1.2.0", false, "1.3.0", 1, false, "1.2.0"},
        {"optional ignored when remote is local", "1.3.0", none, "1.2.0", true, "1.2.3", 0, false, "1.3.0"},
        {"latest newer", "1.3.0", none, none, false, "1.2.3", 0, false, "1.3.0"},
        {"robot at latest", "1.3.0", none, none, false, "1.3.0", 1, false, "1.3.0"},
        {"robot above latest", "1.3.0", "1.0.0", none, false, "2.0.0", 1, false, "1.3.0"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const FirmwarePathDecision decision = FirmwarePathDecision::decide(newest(row), CMSContentVersion::fromText(row.robot));
        EXPECT_EQ(decision.result, row.result);
        EXPECT_EQ(decision.optionalUpdate, row.optionalUpdate);
        EXPECT_EQ(decision.reported, CMSContentVersion::fromText(row.reported));
        // Only a missing file version makes a path not compared; a missing robot version does not.
        EXPECT_EQ(decision.compared, row.latest.has_value());
    }
}

TEST(FirmwarePathDecisionTest, NoFileAtAllIsNoUpdate) {
    const FirmwarePathDecision decision = FirmwarePathDecision::decide({}, CMSContentVersion(1, 0, 0));
    EXPECT_EQ(decision.result, 1);
    EXPECT_FALSE(decision.compared);
}

}  // namespace
}  // namespace kuldar::firmware
