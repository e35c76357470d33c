/*
 * Tests how the firmware manager weighs bundled and hosted firmware against a robot's versions,
 * seen through the number it answers, the update information it keeps and the optional flags it
 * reports. A test writes the manifest and its files, builds the manager over them, then sets the
 * hosted packs and the robot's versions, and lets the queue run until the answer arrives. Hosting
 * has to wait for the manager, because the fake service is created together with it. In the
 * answers, 0 is an update, 1 is none or one that may be skipped, and -1 is a robot below the
 * minimum version.
 */
#include "tests/firmware/app/FirmwareAppRig.h"

namespace kuldar::firmware::test {
namespace {

using Files = ContentPackClient::FileAddresses;

class FirmwareCheckTest : public FirmwareAppRig {
protected:
    // The Kest's bundled firmware: its main processor at 1.3.0, its secondary one at 2.0.0.
    void kestManifest(const std::string& mainExtras = "") {
        // The extras are spliced into the main processor's entry right after its filename, so they
        // must begin with a comma; they never reach the secondary or the Zuno entry.
        writeManifest(R"([{"robot_type": "KEST", "files": [
            {"path": "nordicimagepath", "version": "1.3.0", "filename": "kest_nordic.zip")" + mainExtras + R"(},
            {"path": "stimagepath", "version": "2.0.0", "filename": "kest_st.bin"}]},
            {"robot_type": "ZUNO", "files": [{"path": "nordicimagepath", "version": "1.3.0", "filename": "zuno.zip"}]}])");
        for (const char* name : {"kest_nordic.zip", "kest_st.bin", "zuno.zip"}) writeResource(name, name);
        // Each call replaces the manager and its fakes, so packs hosted and questions recorded
        // before it are gone.
        make();
    }
    // Call it after kestManifest(), since host() writes through the pointer that make() sets.
    void hostKest(const std::string& mainVersion, const std::string& secondaryVersion) {
        host("kest", "nordic_mainapp_ota", mainVersion, Files{{"main", "https://cdn.test/kest/nordic-" + mainVersion + ".zip"}});
        host("kest", "st_mainapp_ota", secondaryVersion, Files{{"main", "https://cdn.test/kest/st-" + secondaryVersion + ".bin"}});
    }
};

// The main processor is behind (1.2.3 against 1.3.0) and the secondary one is level at 2.0.0, so
// one outdated path is enough for the answer 0.
TEST_F(FirmwareCheckTest, ABundledVersionNewerThanTheRobotsIsAnUpdate) {
    kestManifest();
    hostKest("1.3.0", "2.0.0");
    robot(9, "1.2.3", "2.0.0");
    EXPECT_EQ(check(), 0);
    const FirmwareUpdateInfo& info = manager->firmwareUpdateInfo();
    EXPECT_TRUE(info.hasUpdate);
    EXPECT_EQ(info.currentVersionNordic, CMSContentVersion(1, 2, 3));
    EXPECT_EQ(info.latestVersionNordic, CMSContentVersion(1, 3, 0));
    EXPECT_EQ(info.currentVersionST, CMSContentVersion(2, 0, 0));
    EXPECT_EQ(optionalFlags, std::vector<bool>{false});
    // The order is part of the expectation: a path asks for the version, then for the files of
    // that version, and the main path asks before the secondary one.
    EXPECT_EQ(packs->asked, (std::vector<std::string>{"version kest/nordic_mainapp_ota", "files kest/nordic_mainapp_ota 1.3.0",
                                                      "version kest/st_mainapp_ota", "files kest/st_mainapp_ota 2.0.0"}));
}

TEST_F(FirmwareCheckTest, FromTheOptionalVersionOnTheUpdateMayBeSkippedWhileTheServiceIsUnreachable) {
    kestManifest(R"(, "version_at_which_update_is_optional": "1.2.0")");
    robot(9, "1.2.3", "2.0.0");
    // Nothing is hosted yet. The robot's 1.2.3 has reached the optional 1.2.0 but not the bundled
    // 1.3.0, so the update exists and the answer is still 1.
    EXPECT_EQ(check(), 1);
    // One check reports twice here, false first and true once the optional version has applied.
    // The list is never emptied, so the second check below adds to it.
    EXPECT_EQ(optionalFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionNordic, CMSContentVersion(1, 2, 0));
    EXPECT_FALSE(manager->firmwareUpdateInfo().hasUpdate);

    // Hosting exactly the bundled version makes the optional version count no more.
    hostKest("1.3.0", "2.0.0");
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(optionalFlags, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionNordic, CMSContentVersion(1, 3, 0));
}

TEST_F(FirmwareCheckTest, ARobotBelowTheMinimumIsTooLowWhateverTheOtherPathSays) {
    kestManifest(R"(, "min_version": "1.0.0")");
    robot(9, "0.9.9", "1.0.0");  // the secondary processor alone would ask for an update
    // The main path's -1 outranks the secondary path's 0. The secondary path is evaluated all the
    // same, as its latest version is filled in below.
    EXPECT_EQ(check(), -1);
    EXPECT_FALSE(manager->firmwareUpdateInfo().hasUpdate);
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionST, CMSContentVersion(2, 0, 0));
}

TEST_F(FirmwareCheckTest, AModelWithoutSecondaryProcessorChecksOnlyItsMainOne) {
    kestManifest();
    // The secondary version 0.0.1 would be far behind if it counted; it must neither change the
    // answer nor appear in the information.
    robot(8, "1.3.0", "0.0.1");
    EXPECT_EQ(check(), 1);
    const FirmwareUpdateInfo& info = manager->firmwareUpdateInfo();
    EXPECT_EQ(info.currentVersionNordic, CMSContentVersion(1, 3, 0));
    EXPECT_EQ(info.currentVersionST, std::nullopt);
    EXPECT_EQ(info.latestVersionST, std::nullopt);
    // The service has no version for this pack, so the question about its files is never put.
    EXPECT_EQ(packs->asked, (std::vector<std::string>{"version zuno/nordic_mainapp_ota"}));
}

TEST_F(FirmwareCheckTest, ANewerHostedVersionDecides) {
    kestManifest();
    hostKest("2.0.0", "1.0.0");
    robot(9, "1.3.0", "2.0.0");
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionNordic, CMSContentVersion(2, 0, 0));
    // An older hosted version leaves the bundled one to decide.
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionST, CMSContentVersion(2, 0, 0));
}

TEST_F(FirmwareCheckTest, WhatTheServiceCannotAnswerLeavesTheBundledFirmwareToDecide) {
    // No answer at all, an empty list, and a list with metadata but no "main" address: without an
    // image to fetch, the hosted 9.0.0 must not count as newer than the bundled 1.3.0.
    const std::optional<Files> answers[] = {std::nullopt, Files{}, Files{{"metadata", "https://cdn.test/m.bin"}}};
    for (const std::optional<Files>& files : answers) {
        kestManifest();
        // Hosted anew in each round, because kestManifest() has just replaced the fake service.
        host("kest", "nordic_mainapp_ota", "9.0.0", files);
        robot(9, "1.3.0", "2.0.0");
        EXPECT_EQ(check(), 1);
        EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionNordic, CMSContentVersion(1, 3, 0));
    }
}

TEST_F(FirmwareCheckTest, AHostedFileUpdatesAModelTheManifestLacks) {
    writeManifest("[]");
    make();
    host("zuno", "nordic_mainapp_ota", "1.1.0", Files{{"main", "https://cdn.test/zuno.zip"}});
    // Both robots meet the same hosted 1.1.0: 1.0.0 is below it and gets 0, 1.1.0 is level with it
    // and gets 1.
    robot(8, "1.0.0");
    EXPECT_EQ(check(), 0);
    robot(8, "1.1.0");
    EXPECT_EQ(check(), 1);
}

// A file the bundle lacks cannot update its processor: its path offers nothing (else the robot,
// updated without it, would be updated again after each return), unless a newer file is hosted.
TEST_F(FirmwareCheckTest, ABundledFileMissingOffersNoUpdateForItsPath) {
    kestManifest();
    // The file is removed after the manager was built, so its absence has to be noticed later than
    // at construction.
    std::filesystem::remove(resources / "kest_st.bin");
    robot(9, "1.3.0", "1.0.0");
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionST, std::nullopt);
    robot(9, "1.0.0", "1.0.0");
    EXPECT_EQ(check(), 0);  // the main processor's file is there

    host("kest", "st_mainapp_ota", "2.1.0", Files{{"main", "https://cdn.test/kest/st-2.1.0.bin"}});
    robot(9, "1.3.0", "1.0.0");
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionST, CMSContentVersion(2, 1, 0));
}

TEST_F(FirmwareCheckTest, RobotsWithoutProductNeverAskTheService) {
    writeManifest(R"([{"robot_type": "NONE", "files": [{"path": "v1path", "version": "2.0.0", "filename": "x.bin"}]}])");
    writeResource("x.bin", "x");
    make();
    // Neither number is in the rig's table of types, so both are named "NONE" and find the
    // manifest entry of that name; 1.0.0 against its bundled 2.0.0 gives 0.
    for (int type : {0, 11}) {
        robot(type, "1.0.0");
        EXPECT_EQ(check(), 0);
    }
    EXPECT_TRUE(packs->asked.empty());
}

TEST_F(FirmwareCheckTest, WithoutRobotVersionsOrBundleThereIsNoUpdate) {
    kestManifest();
    robot(9, std::nullopt, std::nullopt);
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(manager->firmwareUpdateInfo().currentVersionNordic, std::nullopt);
    // Without a robot version the path reports no latest version either, although the bundle holds
    // 1.3.0.
    EXPECT_EQ(manager->firmwareUpdateInfo().latestVersionNordic, std::nullopt);

    manager->setRobotMainFirmwareVersion(CMSContentVersion(0, 1, 0));
    // The version set just before must be dropped together with the type, which goes back to 0.
    manager->reset();
    EXPECT_EQ(manager->robotType(), 0);
    EXPECT_EQ(manager->robotMainFirmwareVersion(), std::nullopt);
    EXPECT_EQ(check(), 1);
}

// The versions in their shortest text, as the user sees them.
TEST_F(FirmwareCheckTest, TheAnalyticsPropertiesHoldOnlyTheVersionsThatAreSet) {
    kestManifest();
    robot(8, "1.2.0");
    EXPECT_EQ(check(), 0);
    // Trailing zeros are cut, so 1.2.0 reads "1.2". The Zuno has no secondary processor, and its
    // two values stay unset.
    EXPECT_EQ(manager->firmwareUpdateInfo().analyticsDictionary(),
              (FirmwareUpdateAnalytics{true, "1.2", "1.3", std::nullopt, std::nullopt}));
}

TEST_F(FirmwareCheckTest, AManagerDestroyedWhileCheckingAnswersNothing) {
    kestManifest();
    hostKest("1.3.0", "2.0.0");
    robot(9, "1.0.0", "1.0.0");
    bool answered = false;
    manager->checkForUpdates([&answered](int) { answered = true; });
    queue.runUntilIdle();
    // The completed first check proves that this setup does answer, so the silence after the
    // second one is due to the destroyed manager.
    ASSERT_TRUE(answered);
    answered = false;
    manager->checkForUpdates([&answered](int) { answered = true; });
    // Destroyed before the queue runs, so whatever the check left on the queue runs without a
    // manager.
    manager.reset();
    queue.runUntilIdle();
    EXPECT_FALSE(answered);
}

TEST_F(FirmwareCheckTest, AnOvertakenCheckNeitherSetsTheOptionalFlagNorTheLatestInformation) {
    kestManifest(R"(, "version_at_which_update_is_optional": "1.2.0")");
    robot(9, "1.2.3", "2.0.0");
    std::vector<int> answers;
    manager->checkForUpdates([&answers](int result) { answers.push_back(result); });
    // The first check, left to itself, would report the optional flag, as 1.2.3 is past 1.2.0.
    // This robot at 1.0.0 is below it and replaces the other before the queue has run.
    robot(9, "1.0.0", "2.0.0");
    manager->checkForUpdates([&answers](int result) { answers.push_back(result); });
    queue.runUntilIdle();
    // The overtaken check still answers its caller; it only loses its effect on the flag and the
    // information.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(optionalFlags, (std::vector<bool>{false, false}));
    EXPECT_EQ(manager->firmwareUpdateInfo().currentVersionNordic, CMSContentVersion(1, 0, 0));
}

}  // namespace
}  // namespace kuldar::firmware::test
