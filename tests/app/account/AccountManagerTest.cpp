/*
 * Checks how AccountManager keeps a guest's settings, tutorial state and guest choice, over a
 * defaults file in a temporary folder. Where storage matters, a test acts on one manager and then
 * reads the file through a second UserDefaults on the same path, or builds another manager, so
 * that it sees what was stored and not what the first manager holds in memory. No sign-in request
 * is made: the signed-in user is a small local class.
 */
#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/account/SettingsModel.h"
#include "app/platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

class AccountManagerTest : public testing::Test {
protected:
    QString path() const { return folder.filePath("defaults.conf"); }
    // What the file holds under the guest's key, read afresh.
    QVariantMap stored() const {
        // Text that does not parse as a JSON object comes out as an empty map, just as a missing
        // key would.
        return QJsonDocument::fromJson(UserDefaults(path()).string(AccountManager::guestSettingsKey).toUtf8())
            .object()
            .toVariantMap();
    }
    void store(const QVariantMap& record) {
        defaults.setString(AccountManager::guestSettingsKey,
                           QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(record)).toJson()));
    }

    // Must stay declared before `defaults`: members are initialised in declaration order, and
    // path() reads the folder.
    QTemporaryDir folder;
    UserDefaults defaults{path()};
};

}  // namespace

TEST_F(AccountManagerTest, FirstLaunchStoresTheGuestsDefaults) {
    AccountManager accounts(defaults);
    EXPECT_EQ(accounts.currentUser(), nullptr);
    const std::shared_ptr<SettingsModel> settings = accounts.settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->robotColor(), TrovColor::quevBlue());
    EXPECT_DOUBLE_EQ(settings->robotBrightness(), 1.0);
    EXPECT_DOUBLE_EQ(settings->robotSpeed(), 0.65);
    EXPECT_EQ(settings->robotVolume(), 255u);
    EXPECT_EQ(settings->robotType(), 0);
    EXPECT_EQ(settings->latestRobotConnected(), 0);
    EXPECT_FALSE(settings->completedAimHint());
    EXPECT_FALSE(settings->prefersSensorDataMinimized());
    // Stored at once, under the guest's key.
    EXPECT_EQ(SettingsModel::fromDictionary(stored()), *settings);
    // Looks at the raw value too, since a record read through the model may have defaults filled
    // in for absent keys.
    EXPECT_EQ(stored().value("robot_volume").toInt(), 255);
}

TEST_F(AccountManagerTest, SavedSettingsReachTheFileAtOnceAndComeBack) {
    AccountManager accounts(defaults);
    const std::shared_ptr<SettingsModel> settings = accounts.settings();
    // The values lie away from the defaults, such as volume 40 against 255 and speed 0.9 against
    // 0.65, so a field lost in saving or loading would not pass for a stored one.
    settings->setRobotType(10);
    settings->setRobotVolume(40);
    settings->setLatestRobotConnected(9);
    settings->setRobotColor(TrovColor::quevBlue().colorFromBrightness(0.5));
    settings->setRobotBrightness(0.25);
    settings->setRobotSpeed(0.9);
    settings->setCompletedAimHint(true);
    settings->setPrefersSensorDataMinimized(true);
    settings->setAppLaunchCount(7);
    settings->setCompletedTutorial(true);
    // Not stored before it is saved.
    EXPECT_EQ(SettingsModel::fromDictionary(stored()), SettingsModel());
    // The save has to be finished when the call returns, with no event loop turned, because the
    // file is read next.
    EXPECT_TRUE(accounts.saveSettings(settings).isFinished());

    UserDefaults reader(path());
    const AccountManager reloaded(reader);
    EXPECT_EQ(*reloaded.settings(), *settings);

    // Another record becomes the current one.
    const auto replacement = std::make_shared<SettingsModel>();
    accounts.saveSettings(replacement);
    // Compares pointers, not values: the manager adopts the very object it is given, and a null
    // one leaves it in place.
    EXPECT_EQ(accounts.settings(), replacement);
    accounts.saveSettings(nullptr);
    EXPECT_EQ(accounts.settings(), replacement);
}

TEST_F(AccountManagerTest, MissingOrForeignStoredValuesKeepTheDefaults) {
    // Only the type 5 and the last flag are usable. The negative volume, the text speed, the
    // two-part colour and the number 1 for a flag each fall back to their own default without
    // spoiling the rest.
    store(QVariantMap{{"robot_type", 5},
                      {"robot_volume", -3},
                      {"robot_speed", "fast"},
                      {"robot_color", QVariantList{1, 0}},
                      {"completed_aim_hint", 1},
                      {"prefers_sensor_data_minimized", true}});
    SettingsModel expected;
    expected.setRobotType(5);
    expected.setPrefersSensorDataMinimized(true);
    EXPECT_EQ(*AccountManager(defaults).settings(), expected);

    // A stored value that is no record at all is replaced by the defaults.
    defaults.setString(AccountManager::guestSettingsKey, "not a record");
    EXPECT_EQ(*AccountManager(defaults).settings(), SettingsModel());
    EXPECT_EQ(SettingsModel::fromDictionary(stored()), SettingsModel());
    // An empty map could also read as default settings, so this shows that a real record replaced
    // the text.
    EXPECT_FALSE(stored().isEmpty());
}

// The first-run tutorial is due until the settings record it, never for a class-code learner;
// kinds that name no tutorial are never due.
TEST_F(AccountManagerTest, TheFirstRunTutorialIsDueUntilCompleted) {
    AccountManager accounts(defaults);
    EXPECT_TRUE(accounts.shouldStartTutorial(AccountManager::applicationTutorial));
    for (const int kind : {0, 7}) EXPECT_FALSE(accounts.shouldStartTutorial(kind)) << kind;
    accounts.startTutorial(AccountManager::applicationTutorial);
    EXPECT_EQ(accounts.tutorialState(), AccountManager::applicationTutorial);
    accounts.setCurrentClassCode(QStringLiteral("ABC123"));
    EXPECT_FALSE(accounts.shouldStartTutorial(AccountManager::applicationTutorial));
    // With the class code gone, the last check depends on the completed flag alone.
    accounts.setCurrentClassCode(std::nullopt);
    // Changes the manager's own record through the shared pointer; the answer must follow without
    // a saveSettings() call.
    accounts.settings()->setCompletedTutorial(true);
    EXPECT_FALSE(accounts.shouldStartTutorial(AccountManager::applicationTutorial));
}

namespace {
class SignedInUser : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("ada"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
};
}  // namespace

// The guest flag is read back from the file by a later process; a signed-in user is no guest,
// and signing out ends the guest session too.
TEST_F(AccountManagerTest, TheGuestChoiceOutlivesTheProcessUntilASignOut) {
    AccountManager accounts(defaults);
    EXPECT_FALSE(accounts.isLoggedInAsGuest());
    accounts.loginAsGuest();

    UserDefaults reader(path());
    AccountManager later(reader);
    EXPECT_TRUE(later.isLoggedInAsGuest());
    later.setCurrentUser(std::make_shared<SignedInUser>());
    EXPECT_FALSE(later.isLoggedInAsGuest());
    later.logout();
    EXPECT_FALSE(later.isLoggedInAsGuest());
    // Asks through `defaults`, which wrote the guest flag, although the sign-out went through
    // `reader`: the change must be visible across both objects.
    EXPECT_FALSE(AccountManager(defaults).isLoggedInAsGuest());
}
