/*
 * Checks how a managed JSON file in the system folders becomes the settings of an
 * AppConfigManager, and what makes the manager read it: its creation, a preference write, a change
 * of the file, or reload(). Tests write a file at first() or second(), trigger a read, and compare
 * the settings or the fixture's count of community tab changes. What was read lasts: a key absent
 * from a later file keeps its last value, so the order of the writes decides the result. The last
 * test does the same with the shared manager.
 */
#include "tests/app/foundation/core/ManagedFileFixture.h"
#include "tests/app/foundation/core/ShellCoreEnvironment.h"
#include "tests/app/ui/kit/base/BundleFixture.h"
#include "tests/support/SpinUntil.h"

#include "app/foundation/core/UserDefaultHelper.h"

#include <QCoreApplication>

#include <thread>

using namespace kuldar;
using kuldar::test::WarningCapture;
using kuldar::test::spinUntil;
using AppConfigManagerTest = kuldar::test::ManagedFileFixture;
using SharedAppConfigManagerTest = kuldar::test::ShellDefaultsTest;

namespace {

// The settings are keyed by these texts, and optionValueFor accepts one in place of the type.
const QString accountCreation = rawValue(AppConfigType::AccountCreation);
const QString findMyRobot = rawValue(AppConfigType::FindMyRobotToggle);
const QString activityTts = rawValue(AppConfigType::ActivityTTSToggle);
const QString communityTab = rawValue(AppConfigType::CommunityActivitiesTab);

}  // namespace

TEST(AppConfigKeys, KeysOptionsAndTheirPreferences) {
    // The position in this list is the raw value of the type, so the loop ties four things
    // together: the enum's numbers, the order of allAppConfigTypes, the key texts and the lookup
    // back from a text. Reordering any one of them alone fails here.
    const QStringList keys{
        "Account Creation",
        "Class Code Sign In",
        "Clever Sign In",
        "Google Sign In",
        "Apple Sign In",
        "Standard Account Sign In",
        "Getting started toggle in settings",
        "Find my Robot toggle in settings",
        "Activity TTS toggle in settings",
        "Community Activities Tab",
    };
    for (int raw = 0; raw < 10; ++raw) {
        const auto type = AppConfigType(raw);
        EXPECT_EQ(allAppConfigTypes[raw], type);
        EXPECT_EQ(rawValue(type), keys[raw]);
        EXPECT_EQ(appConfigTypeFromRawValue(keys[raw]), type);
    }
    // Keys are matched by exact letter case, and so are the option texts at the end of this test.
    EXPECT_EQ(appConfigTypeFromRawValue("account creation"), std::nullopt);
    EXPECT_EQ(userDefaultKey(AppConfigType::GettingStartedToggle), UserDefaultKey::hasDismissedGettingStarted);
    EXPECT_EQ(userDefaultKey(AppConfigType::FindMyRobotToggle), UserDefaultKey::showFindMyRobotPopup);
    EXPECT_EQ(userDefaultKey(AppConfigType::ActivityTTSToggle), UserDefaultKey::displayTextToSpeechControlInActivityStep);
    // A type without a preference of its own answers none.
    EXPECT_EQ(userDefaultKey(AppConfigType::CommunityActivitiesTab), std::nullopt);

    // Leaving control to the user forces neither way, so it has no Bool value; the other two
    // options map to true and false.
    const struct { int raw; const char* text; std::optional<bool> flag; } options[] = {
        {0, "force on", true}, {1, "force off", false}, {2, "allow user control", std::nullopt}};
    for (const auto& option : options) {
        const auto value = AppConfigOptionValue(option.raw);
        EXPECT_EQ(managedString(value), option.text);
        EXPECT_EQ(appConfigOptionValueFromManagedString(option.text), value);
        EXPECT_EQ(boolValue(value), option.flag);
    }
    EXPECT_EQ(appConfigOptionValueFromManagedString("Force On"), std::nullopt);
}

TEST_F(AppConfigManagerTest, WithoutAManagedFileTheDefaultsHold) {
    const auto manager = makeManager();
    // A preference write makes the manager read. With no file to be found, that read has to leave
    // the defaults as they are.
    writeAPreference();
    EXPECT_EQ(describe(manager->settings()), describe(AppConfigManager::defaultSettings()));
    for (AppConfigType type : allAppConfigTypes) {
        SCOPED_TRACE(rawValue(type).toStdString());
        // The defaults come in two kinds: toggles start as "allow user control", the rest as true.
        // Asking for the wrong kind is no error but gives a fixed answer, false for a Bool and
        // ForceOn for an option.
        if (isOptionType(type)) {
            EXPECT_EQ(manager->optionValueFor(type), AppConfigOptionValue::AllowUserControl);
            EXPECT_FALSE(manager->boolValueFor(type));  // an option is no Bool
        } else {
            EXPECT_TRUE(manager->boolValueFor(type));
            EXPECT_EQ(manager->optionValueFor(type), AppConfigOptionValue::ForceOn);  // a Bool is no option
        }
    }
    // A key the settings lack.
    manager->setSettings({});
    // A missing key gets the same fixed answers as a value of the wrong kind, and so does a key
    // that no type has.
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AccountCreation));
    EXPECT_EQ(manager->optionValueFor(findMyRobot), AppConfigOptionValue::ForceOn);
    EXPECT_EQ(manager->optionValueFor("No such key"), AppConfigOptionValue::ForceOn);
    // Emptying the settings took the community tab's value away too, yet that is not counted as a
    // change of the tab.
    EXPECT_EQ(communityTabChanges_, 0);
}

// Each row writes the managed file once per step (none removes it) and reads it after a
// preference is written; the settings must then equal the defaults with the row's changes.
TEST_F(AppConfigManagerTest, ManagedDictionaries) {
    // `changes` is laid over the defaults and holds only what differs from them, so a toggle given
    // back to the user expects an empty set. For toggles a Bool is translated: false, or the
    // number 0, is stored as ForceOff and true as ForceOn. A value of an unusable kind, such as 2,
    // 0.5, null or "maybe", leaves that key alone while the other keys of the same file still
    // count.
    const struct {
        const char* name;
        std::vector<const char*> steps;
        AppConfigManager::Settings changes;
        // Counts a Bool giving way to a different Bool. From the default true, false then true
        // gives 2, and false twice gives 1. An option in between breaks the chain: true to "force
        // off" counts nothing, and neither does "force off" to false.
        int communityTabChanges;
    } rows[] = {
        {"one feature refused", {R"({"Account Creation": false})"}, {{accountCreation, false}}, 0},
        {"toggle forced off", {R"({"Find my Robot toggle in settings": "force off"})"},
         {{findMyRobot, AppConfigOptionValue::ForceOff}}, 0},
        {"toggle given back to the user",
         {R"({"Find my Robot toggle in settings": "force off"})", R"({"Find my Robot toggle in settings": "allow user control"})"},
         {}, 0},
        {"community tab hidden", {R"({"Community Activities Tab": false})"}, {{communityTab, false}}, 1},
        {"community tab hidden twice",
         {R"({"Community Activities Tab": false})", R"({"Community Activities Tab": false})"}, {{communityTab, false}}, 1},
        {"community tab hidden and shown again",
         {R"({"Community Activities Tab": false})", R"({"Community Activities Tab": true})"}, {}, 2},
        {"community tab given an option", {R"({"Community Activities Tab": "force off"})"},
         {{communityTab, AppConfigOptionValue::ForceOff}}, 0},
        {"community tab Bool after an option",
         {R"({"Community Activities Tab": "force off"})", R"({"Community Activities Tab": false})"}, {{communityTab, false}}, 0},
        {"Bool on a toggle forces it that way",
         {R"({"Activity TTS toggle in settings": false, "Find my Robot toggle in settings": true})"},
         {{activityTts, AppConfigOptionValue::ForceOff}, {findMyRobot, AppConfigOptionValue::ForceOn}}, 0},
        {"numbers 0 and 1 are Bools, others are skipped",
         {R"({"Google Sign In": 0, "Apple Sign In": 1, "Clever Sign In": 2, "Account Creation": 0.5,
              "Activity TTS toggle in settings": 0})"},
         {{rawValue(AppConfigType::GoogleSignIn), false}, {activityTts, AppConfigOptionValue::ForceOff}}, 0},
        {"other kinds are skipped",
         {R"({"Account Creation": null, "Clever Sign In": [false], "Google Sign In": {"on": false},
              "Apple Sign In": "maybe"})"},
         {}, 0},
        {"unknown keys and another letter case are skipped",
         {R"({"account creation": false, "Account Creation ": false, "Getting started toggle in settings": "Force Off",
              "Something new": "force off"})"},
         {}, 0},
        {"a removed file keeps the last values", {R"({"Account Creation": false})", nullptr}, {{accountCreation, false}}, 0},
        {"a malformed file keeps the last values", {R"({"Account Creation": false})", R"({"Account Creation": tr)"},
         {{accountCreation, false}}, 0},
        {"a file without an object keeps the last values", {R"({"Account Creation": false})", R"([{"Account Creation": true}])"},
         {{accountCreation, false}}, 0},
        {"an empty file keeps the last values", {R"({"Account Creation": false})", ""}, {{accountCreation, false}}, 0},
        {"an empty object changes nothing", {R"({"Account Creation": false})", "{}"}, {{accountCreation, false}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the row before left behind. Managers read at creation, so a leftover file
        // would reach the new one before its first step.
        QFile::remove(first());
        const auto manager = makeManager();
        // The counter belongs to the fixture, which lives through all the rows, so it starts again
        // at zero for each.
        communityTabChanges_ = 0;
        for (const char* step : row.steps) {
            if (step)
                write(first(), step);
            else
                QFile::remove(first());
            // Makes the manager read after every step. Without it the second step would overwrite
            // the first unseen, and the rows about kept values and repeated changes would test
            // nothing.
            writeAPreference();
        }
        EXPECT_EQ(describe(manager->settings()), describe(defaultsWith(row.changes)));
        EXPECT_EQ(communityTabChanges_, row.communityTabChanges);
    }
}

// Until a preference is first written nothing would make the manager read, so a school's
// restriction would not hold at the start.
TEST_F(AppConfigManagerTest, ReadsTheManagedFileAtCreation) {
    // Written before the manager is made, and no preference is written afterwards, so the reading
    // at creation is the only one that can bring these values in.
    write(first(), R"({"Account Creation": false, "Community Activities Tab": false})");
    const auto manager = makeManager();
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AccountCreation));
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::CommunityActivitiesTab));
    // Hiding the tab during creation is reported like any later change.
    EXPECT_EQ(communityTabChanges_, 1);
}

TEST_F(AppConfigManagerTest, TheFirstSystemFolderWithAFileCounts) {
    // The first folder has no file yet, so the search goes on to the second.
    write(second(), R"({"Google Sign In": false})");
    const auto manager = makeManager();
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::GoogleSignIn));

    write(first(), R"({"Apple Sign In": false})");
    writeAPreference();
    // Now the first folder has a file, and it alone is read; files of several folders are not
    // merged.
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AppleSignIn));
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::GoogleSignIn));  // kept from before

    // A broken file in the first folder is not passed over for the second.
    manager->setSettings(AppConfigManager::defaultSettings());
    write(first(), "not json");
    writeAPreference();
    // The reset made Google Sign In true again. Had the second folder been read after the failure,
    // its file would have turned it back to false.
    EXPECT_TRUE(manager->boolValueFor(AppConfigType::GoogleSignIn));
}

TEST_F(AppConfigManagerTest, ChangesOfTheFileAreSeenWithoutAPreferenceWrite) {
    const auto manager = makeManager();
    write(first(), R"({"Account Creation": false})");
    // The change arrives through the event loop, so the test has to let it run. The expectation
    // that follows checks the value itself, whichever way the wait ended.
    spinUntil([&] { return !manager->boolValueFor(AppConfigType::AccountCreation); });
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AccountCreation));

    // Account Creation is set to true explicitly, since leaving it out would keep the earlier
    // false. Clever Sign In turning false is the sign that the new file was read.
    replace(first(), R"({"Account Creation": true, "Clever Sign In": false})");
    spinUntil([&] { return !manager->boolValueFor(AppConfigType::CleverSignIn); });
    EXPECT_TRUE(manager->boolValueFor(AppConfigType::AccountCreation));
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::CleverSignIn));

    // The renamed file is watched again: a later change in place is seen too.
    write(first(), R"({"Clever Sign In": true})");
    spinUntil([&] { return manager->boolValueFor(AppConfigType::CleverSignIn); });
    EXPECT_TRUE(manager->boolValueFor(AppConfigType::CleverSignIn));
}

TEST_F(AppConfigManagerTest, EachProblemIsLoggedOnceUntilTheFileIsReadAgain) {
    write(first(), R"({"Account Creation": false})");
    const auto manager = makeManager();
    // Starts after the manager has read a good file, so only the problems made below are captured.
    WarningCapture capture;
    write(first(), "{");
    // Three reads of the same broken file give one warning.
    for (int i = 0; i < 3; ++i) writeAPreference();
    EXPECT_EQ(capture.count("is malformed"), 1);

    // A good read in between ends the silence, so that the next problem is told again.
    write(first(), "{}");
    writeAPreference();
    write(first(), "[]");
    writeAPreference();
    writeAPreference();
    // The warning about "[]" contains both texts. It therefore brings this count to two, together
    // with the one about "{", while the text on the next line occurs once.
    EXPECT_EQ(capture.count("is malformed"), 2);
    EXPECT_EQ(capture.count("not a JSON object"), 1);

    QFile::remove(first());
    ASSERT_TRUE(QDir().mkpath(first()));  // a folder where the file should be cannot be read
    writeAPreference();
    writeAPreference();
    EXPECT_EQ(capture.count("cannot be read"), 1);

    // Nothing is left at the path now. A file that was there and is gone earns one warning of its
    // own.
    ASSERT_TRUE(QDir().rmdir(first()));
    writeAPreference();
    writeAPreference();
    EXPECT_EQ(capture.count("was removed"), 1);
    // One each for "{", "[]", the folder and the removal. Through all of them the false from the
    // first file still holds, as the last line checks.
    EXPECT_EQ(capture.warnings().size(), 4);
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AccountCreation));
}

TEST_F(AppConfigManagerTest, NoManagedFileIsNoNews) {
    // Set up before the manager, so the reading at creation is covered as well. A file that was
    // never there is the normal case, unlike one that was removed.
    WarningCapture capture;
    const auto manager = makeManager();
    writeAPreference();
    EXPECT_TRUE(capture.warnings().isEmpty());
}

// The settings have no lock: a reload asked for on another thread waits for the main thread.
TEST_F(AppConfigManagerTest, AReloadFromAnotherThreadRunsOnTheMainThread) {
    const auto manager = makeManager();
    write(first(), R"({"Account Creation": false})");
    // The join guarantees that reload() has returned before the next check. The value is still the
    // old one there, because the call only left a queued request for the manager's own thread.
    std::thread([&] { manager->reload(); }).join();
    EXPECT_TRUE(manager->boolValueFor(AppConfigType::AccountCreation));
    // Delivers the queued call to this one object without running the whole event loop, so the
    // reading seen next is the one that reload() asked for.
    QCoreApplication::sendPostedEvents(manager.get(), QEvent::MetaCall);
    EXPECT_FALSE(manager->boolValueFor(AppConfigType::AccountCreation));
}

TEST(ManagedConfigurationSource, SystemFoldersOnlyInTheirOrder) {
    // The search path is state of the whole process, and the candidates of later tests depend on
    // it, so it is put back at the end.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    const QString home = qEnvironmentVariable("HOME");
    // The relative entry in the middle is dropped, and the two absolute ones keep their order,
    // which is also the order of precedence.
    qputenv("XDG_CONFIG_DIRS", "/etc/school:relative/folder:/usr/local/etc/xdg");
    EXPECT_EQ(ManagedConfigurationSource::systemCandidates(),
              QStringList({"/etc/school/Kuldar/kuldar-quev/managed-configuration.json",
                           "/usr/local/etc/xdg/Kuldar/kuldar-quev/managed-configuration.json"}));
    // With the variable unset, the standard folder /etc/xdg takes its place.
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(ManagedConfigurationSource::systemCandidates(),
              QStringList({"/etc/xdg/Kuldar/kuldar-quev/managed-configuration.json"}));
    qputenv("XDG_CONFIG_DIRS", saved);
}

// The application's own manager reads the system folder again on a write of the standard
// preferences.
TEST_F(SharedAppConfigManagerTest, ReadsTheSystemFolder) {
    const QString folder = kuldar::test::systemConfigFolder() + "/Kuldar/kuldar-quev";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/" + ManagedConfigurationSource::fileName;
    // Makes sure that the file written below is the only one the manager can pick up, and that no
    // folder of the machine is searched.
    EXPECT_EQ(ManagedConfigurationSource::systemCandidates(), QStringList{path});
    AppConfigManager& manager = AppConfigManager::shared();
    EXPECT_EQ(&manager, &AppConfigManager::shared());
    // Checked before the file exists, so the false seen later can only come from it.
    EXPECT_TRUE(manager.boolValueFor(AppConfigType::StandardAccountSignIn));

    kuldar::test::ManagedFileFixture::write(path, R"({"Standard Account Sign In": false})");
    // Which preference is written does not matter; the write itself is what makes the shared
    // manager read.
    UserDefaultHelper::setInteger(1, UserDefaultKey::theme);
    EXPECT_FALSE(manager.boolValueFor(AppConfigType::StandardAccountSignIn));
    // Taken away so that later tests find no managed file in this folder.
    QFile::remove(path);
}
