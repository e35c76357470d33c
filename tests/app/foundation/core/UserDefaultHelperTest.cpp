/*
 * Checks the typed access to user defaults through UserDefaultHelper and ConfigHelper, down to the
 * key strings and the text in the file. Most tests write through a helper and read back through
 * another route, such as the raw store or a separate QSettings. The fixture removes every known
 * key before and after a test, so absent values can be tested without further preparation.
 */
#include "tests/app/foundation/core/ShellCoreEnvironment.h"

#include "app/foundation/core/ConfigHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"

#include <QSettings>

using namespace kuldar;
using UserDefaultHelperTest = kuldar::test::ShellDefaultsTest;

// The keys are stored data: the very strings users' files already hold.
TEST(UserDefaultKey, RawKeysAreTheStoredOnes) {
    const QStringList expected{
        "KeyThemeSetting",
        "KeyTargetPlatform",
        "KeySpeechVoiceName",
        "KeySpeechVoiceIdentifier",
        "hasDismissedGettingStarted",
        "KeyShowFindMyRobotPopup",
        "KeyDisplayTextToSpeechControlInActivityStep",
        "KeyEnableNoUserDataMode",
        "KeyDisableCommunityActivitiesTabInNoDataMode",
        "KeyFirstTimeOfFirstProgram",
    };
    QStringList keys;
    // Lists are compared in order, so a key added to allUserDefaultKeys needs its string at the
    // same place in the expected list.
    for (UserDefaultKey key : allUserDefaultKeys) keys.append(rawValue(key));
    EXPECT_EQ(keys, expected);
}

TEST_F(UserDefaultHelperTest, AbsentValuesReadZeroEmptyAndFalse) {
    for (UserDefaultKey key : allUserDefaultKeys) {
        SCOPED_TRACE(rawValue(key).toStdString());
        EXPECT_EQ(UserDefaultHelper::integer(key), 0);
        EXPECT_EQ(UserDefaultHelper::string(key), "");
        EXPECT_FALSE(UserDefaultHelper::boolValue(key));
    }
    EXPECT_FALSE(ConfigHelper::isEnableNoUserDataMode());
    EXPECT_FALSE(ConfigHelper::isfirstTimeOfFirstProgram());
}

TEST_F(UserDefaultHelperTest, WritesReachTheStandardFileAtOnce) {
    UserDefaultHelper::setInteger(2, UserDefaultKey::theme);
    UserDefaultHelper::setString("Kathy", UserDefaultKey::speechVoiceName);
    UserDefaultHelper::setBool(true, UserDefaultKey::enableNoUserDataMode);
    ConfigHelper::setfirstTimeOfFirstProgram(true);

    EXPECT_EQ(UserDefaultHelper::integer(UserDefaultKey::theme), 2);
    EXPECT_EQ(UserDefaultHelper::string(UserDefaultKey::speechVoiceName), "Kathy");
    EXPECT_TRUE(ConfigHelper::isEnableNoUserDataMode());
    EXPECT_TRUE(ConfigHelper::isfirstTimeOfFirstProgram());

    // Another reader of the file sees every value without the writer syncing again.
    const QSettings file(UserDefaults::standard().filePath(), QSettings::IniFormat);
    // HOME points into the suite's temporary folder, so this proves that the writes did not land
    // in the real user's settings.
    EXPECT_TRUE(file.fileName().startsWith(qEnvironmentVariable("HOME")));
    EXPECT_EQ(file.value("KeyThemeSetting").toInt(), 2);
    EXPECT_EQ(file.value("KeySpeechVoiceName").toString(), "Kathy");
    // Compared as text, because the written form of a boolean is part of what is being fixed here.
    EXPECT_EQ(file.value("KeyEnableNoUserDataMode").toString(), "true");
    EXPECT_EQ(file.value("KeyFirstTimeOfFirstProgram").toString(), "true");

    ConfigHelper::setfirstTimeOfFirstProgram(false);
    EXPECT_FALSE(ConfigHelper::isfirstTimeOfFirstProgram());
}

TEST_F(UserDefaultHelperTest, MistypedValuesReadAsAbsent) {
    // Goes past the typed setters to put text where a number and a boolean are expected. Reading
    // must then give 0 and false, the same as for a missing key.
    UserDefaults::standard().setString(rawValue(UserDefaultKey::theme), "dark");
    UserDefaults::standard().setString(rawValue(UserDefaultKey::enableNoUserDataMode), "perhaps");
    EXPECT_EQ(UserDefaultHelper::integer(UserDefaultKey::theme), 0);
    EXPECT_FALSE(ConfigHelper::isEnableNoUserDataMode());
}
