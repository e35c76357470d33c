/*
 * Checks how a managed option and the user's stored choice combine into the value that
 * SettingConfigHelper reports. The table of settings pairs each toggle with its getter and setter,
 * so that the same cases run over all three. Each case puts an option into the shared
 * AppConfigManager, may store a choice through the setter, and then reads the getter. The fixture
 * clears both stores around every test.
 */
#include "tests/app/foundation/core/ShellCoreEnvironment.h"

#include "app/foundation/core/SettingConfigHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"

#include <optional>

using namespace kuldar;
using SettingConfigHelperTest = kuldar::test::ShellDefaultsTest;

namespace {

// One toggle under test: its managed entry and the static functions that read and write it.
struct Setting {
    AppConfigType type;
    bool (*get)();
    void (*set)(bool);
};

const Setting settings[] = {
    {AppConfigType::GettingStartedToggle, &SettingConfigHelper::hasDismissedGettingStarted,
     &SettingConfigHelper::setHasDismissedGettingStarted},
    {AppConfigType::FindMyRobotToggle, &SettingConfigHelper::isShowFindMyRobotPopup,
     &SettingConfigHelper::setIsShowFindMyRobotPopup},
    {AppConfigType::ActivityTTSToggle, &SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep,
     &SettingConfigHelper::setIsDisplayTextToSpeechControlInActivityStep},
};

// Starts from the default settings and changes one entry, so an option forced by an earlier call
// does not linger on another toggle.
void manage(AppConfigType type, AppConfigOptionValue option) {
    AppConfigManager::Settings managed = AppConfigManager::defaultSettings();
    managed.insert(rawValue(type), option);
    AppConfigManager::shared().setSettings(managed);
}

}  // namespace

// Getting Started reads the other way round: its stored value says the user closed it, while
// forcing it on means it is shown.
TEST_F(SettingConfigHelperTest, EffectiveValueOfEachManagedToggle) {
    const struct {
        AppConfigOptionValue option;
        std::optional<bool> stored;
        bool gettingStarted, others;
    } cases[] = {
        {AppConfigOptionValue::AllowUserControl, std::nullopt, false, false},
        {AppConfigOptionValue::AllowUserControl, true, true, true},
        {AppConfigOptionValue::AllowUserControl, false, false, false},
        {AppConfigOptionValue::ForceOn, std::nullopt, false, true},
        {AppConfigOptionValue::ForceOn, true, false, true},
        {AppConfigOptionValue::ForceOn, false, false, true},
        {AppConfigOptionValue::ForceOff, std::nullopt, true, false},
        {AppConfigOptionValue::ForceOff, true, true, false},
        {AppConfigOptionValue::ForceOff, false, true, false},
    };
    for (const Setting& setting : settings)
        for (const auto& row : cases) {
            SCOPED_TRACE(rawValue(setting.type).toStdString() + " / " + managedString(row.option).toStdString() +
                         " / stored " + (row.stored ? (*row.stored ? "true" : "false") : "nothing"));
            // The fixture resets once per test, not per row. Without this, a "nothing stored" row
            // would read the choice of the row before it.
            reset();
            manage(setting.type, row.option);
            // With no stored value the setter is not called at all, which keeps "absent" apart
            // from a stored false.
            if (row.stored) setting.set(*row.stored);
            const bool expected = setting.type == AppConfigType::GettingStartedToggle ? row.gettingStarted : row.others;
            EXPECT_EQ(setting.get(), expected);
        }
}

TEST_F(SettingConfigHelperTest, SettersStoreTheUsersChoiceWhileForced) {
    for (const Setting& setting : settings) {
        SCOPED_TRACE(rawValue(setting.type).toStdString());
        manage(setting.type, AppConfigOptionValue::ForceOff);
        const bool forced = setting.get();
        // Storing the opposite of the forced value makes the two distinguishable. For Getting
        // Started, ForceOff reads true, so false is stored; for the others it is the reverse.
        setting.set(!forced);
        EXPECT_EQ(setting.get(), forced);
        // The getter hides the choice while forced, so the stored value is read directly under the
        // toggle's own key.
        EXPECT_EQ(UserDefaultHelper::boolValue(*userDefaultKey(setting.type)), !forced);

        manage(setting.type, AppConfigOptionValue::AllowUserControl);
        EXPECT_EQ(setting.get(), !forced);
    }
}

// Forcing one toggle leaves the others to the user.
TEST_F(SettingConfigHelperTest, EachToggleReadsItsOwnEntry) {
    manage(AppConfigType::FindMyRobotToggle, AppConfigOptionValue::ForceOn);
    EXPECT_TRUE(SettingConfigHelper::isShowFindMyRobotPopup());
    EXPECT_FALSE(SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep());
    EXPECT_FALSE(SettingConfigHelper::hasDismissedGettingStarted());
}
