// The settings that follow the signed-in user, against the fake content service's sign-in: the
// guest's and each user's record, the tutorials, the review prompt over a real store of programs,
// the one-time popups and the reset asked from outside.
#include "app/account/SettingsModel.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/core/ShellNotifications.h"
#include "tests/app/account/AccountFixture.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"

#include <QJsonDocument>

namespace kuldar::test {
namespace {

// Settings are stored per person under a key that opens with the guest's or the user's own prefix,
// so one person's record can be read while another's is current.
const QString guestKey = QStringLiteral("Guest_SettingsModel");
const QString learnerKey = QStringLiteral("7_SettingsModel");

// Adds two things to the account fixture: a store of programs, opened only by the tests that need
// one, and a count of the review prompts posted through the notification centre.
class AccountSettingsTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        NotificationCenter::defaultCenter().addObserver(ShowAppReviewNotification, &observer, [this](const Notification&) { ++reviewPrompts; });
    }
    void TearDown() override {
        // The default store is set from a bare pointer to the object owned here, so the pointer is
        // cleared before that object is destroyed.
        ObjectStore::setDefaultStore(nullptr);
        store.reset();
        AccountFixture::TearDown();
    }

    // Parses the saved text itself instead of asking the account manager, so a test can tell what
    // was written from what is only held in memory. Text that is no JSON object yields an empty
    // map here, not an error.
    SettingsModel storedRecord(const QString& key) const {
        return SettingsModel::fromDictionary(QJsonDocument::fromJson(defaults.string(key).toUtf8()).object().toVariantMap());
    }
    // A store of programs made the default one, as the content manager makes its store.
    void openStore() {
        store = ObjectStore::open({folder.filePath("programs.sqlite"), 1,
                                   {ProgramModel::storedClass(), ProgramFileModel::storedClass(), RobotModelRecord::storedClass(),
                                    LocalMediaInfoModel::storedClass()},
                                   {}});
        ObjectStore::setDefaultStore(store.get());
    }
    // Content type 0 stands for the user's own program and 1 for one of the maker's. The counter
    // goes up in the title and is reused for the local id, so the first call stores "Program 1" as
    // "local-1" and no two calls share an id.
    void storeProgram(qint64 contentType) {
        ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Program %1").arg(++programs), 0, false);
        program->setLocalId(QStringLiteral("local-%1").arg(programs));
        program->setContentType(contentType);
        store->write([&] { store->addOrUpdate(program); });
    }

    std::unique_ptr<ObjectStore> store;
    int programs = 0;
    int reviewPrompts = 0;
};

TEST_F(AccountSettingsTest, TheSettingsFollowTheSignedInUser) {
    EXPECT_EQ(accounts.currentUserKey(), guestKey);
    // The guest's record is already in the defaults although the test has saved nothing yet.
    EXPECT_TRUE(defaults.contains(guestKey));
    EXPECT_TRUE(accounts.shouldStartTutorial(AccountManager::applicationTutorial));
    // The guest drives slowly and went through every tutorial.
    const std::shared_ptr<SettingsModel> guest = accounts.settings();
    guest->setRobotSpeed(0.3);
    guest->setCompletedTutorial(true);
    guest->setCompletedProgramTutorial(true);
    guest->setCompletedVideoRecordTutorial(true);
    accounts.saveSettings(guest);

    // The user's first sign-in here starts from the guest's record.
    signInAs(FakeAccounts::learnerEmail);
    EXPECT_EQ(accounts.currentUserKey(), learnerKey);
    const std::shared_ptr<SettingsModel> mine = accounts.settings();
    // Of the guest's values, the speed of 0.3 and the finished application tutorial carry over,
    // while the program and video tutorials start again as not done.
    EXPECT_DOUBLE_EQ(mine->robotSpeed(), 0.3);
    EXPECT_TRUE(mine->completedTutorial());
    EXPECT_FALSE(mine->completedProgramTutorial());
    EXPECT_FALSE(mine->completedVideoRecordTutorial());
    EXPECT_EQ(storedRecord(learnerKey), *mine);
    // The first sign-in also changes the guest's own record: it goes back to the defaults, the
    // speed of 0.3 included, and keeps only the finished application tutorial.
    SettingsModel freshGuest;
    freshGuest.setCompletedTutorial(true);
    EXPECT_EQ(storedRecord(guestKey), freshGuest);

    mine->setRobotVolume(40);
    accounts.saveSettings(mine);
    EXPECT_FALSE(failureOf(accounts.logout()));
    EXPECT_EQ(accounts.currentUserKey(), guestKey);
    EXPECT_EQ(*accounts.settings(), freshGuest);
    EXPECT_FALSE(accounts.shouldStartTutorial(AccountManager::applicationTutorial));

    // The second sign-in must read the learner's own record. Copying the guest's again would lose
    // the volume of 40 and the speed, since the guest's record was reset.
    signInAs(FakeAccounts::learnerEmail);
    EXPECT_EQ(accounts.settings()->robotVolume(), 40u);
    EXPECT_DOUBLE_EQ(accounts.settings()->robotSpeed(), 0.3);
}

// When the next launch has read the stored sign-in, the returning user's settings are current.
TEST_F(AccountSettingsTest, AReturningUsersSettingsAreCurrentOnceTheCredentialsAreRead) {
    signInAs(FakeAccounts::learnerEmail);
    accounts.settings()->setRobotType(10);
    accounts.saveSettings(accounts.settings());
    // Work still running in the background has to end before a second manager reads the same
    // defaults, credential store and user folder.
    settleBackground();

    AccountManager next(defaults, credentialStore, folder.filePath("user"));
    // The user's key and settings are checked only after this future has finished, because the
    // stored sign-in is read asynchronously.
    EXPECT_FALSE(failureOf(next.credentialsRead()));
    EXPECT_EQ(next.currentUserKey(), learnerKey);
    EXPECT_EQ(next.settings()->robotType(), 10);
    // The robot type kept in the settings, 10, does not count as a robot connected since this
    // manager was made.
    EXPECT_EQ(next.latestRobotConnected(), 0);
}

TEST_F(AccountSettingsTest, AnEarlierTextTutorialFlagMovesToTheDeviceAndAStoredValueThatIsNoRecordStartsAfresh) {
    defaults.setString(guestKey, R"({"robot_speed":0.4,"completed_text_program_tutorial":true})");
    // Making the manager is enough to move the flag: it is set under the device's key and cleared
    // in the guest's stored record, while the speed of 0.4 beside it is kept.
    AccountManager reopened(defaults);
    EXPECT_TRUE(defaults.boolValue(AccountManager::textProgramTutorialFinishedKey));
    EXPECT_FALSE(reopened.settings()->completedTextProgramTutorial());
    EXPECT_DOUBLE_EQ(reopened.settings()->robotSpeed(), 0.4);
    EXPECT_FALSE(storedRecord(guestKey).completedTextProgramTutorial());
    EXPECT_FALSE(reopened.shouldStartTutorial(AccountManager::textProgramTutorial));

    // One text is valid JSON but an array, the other is no JSON at all. Both must give default
    // settings and be overwritten by a proper record.
    for (const char* stored : {"[1, 2]", "not a record"}) {
        defaults.setString(learnerKey, stored);
        signInAs(FakeAccounts::learnerEmail);
        EXPECT_EQ(*accounts.settings(), SettingsModel()) << stored;
        EXPECT_EQ(storedRecord(learnerKey), SettingsModel()) << stored;
        // The comparison above cannot prove the rewrite alone, because unreadable text also parses
        // to an empty map. The opening brace shows that an object was really written.
        EXPECT_TRUE(defaults.string(learnerKey).startsWith("{")) << stored;
    }
}

// Kinds 1, 2, 4 and 6 may start with no tutorial in progress. Kind 3 needs 2 in progress and kind
// 5 needs 4, so {5, 4} starts and {5, 2} does not. The numbers 0 and 7 are no kinds and are
// refused.
TEST_F(AccountSettingsTest, EachTutorialByKindAndTheTutorialInProgress) {
    struct Row {
        int kind;
        int inProgress;
        bool start;
    };
    const std::vector<Row> rows = {
        {1, 0, true},  {2, 0, true},  {3, 2, true}, {3, 0, false}, {4, 0, true}, {5, 4, true},
        {5, 2, false}, {6, 0, true},  {0, 0, false}, {7, 0, false},
    };
    for (const Row& row : rows) {
        accounts.startTutorial(row.inProgress);
        EXPECT_EQ(accounts.shouldStartTutorial(row.kind), row.start) << row.kind << " during " << row.inProgress;
    }
    // A class code overrides the table: the rows that could start a moment ago are refused as
    // well.
    accounts.setCurrentClassCode(QStringLiteral("QUEV42"));
    for (const Row& row : rows) {
        accounts.startTutorial(row.inProgress);
        EXPECT_FALSE(accounts.shouldStartTutorial(row.kind)) << "class code, " << row.kind;
    }
}

// The end is recorded by the tutorial in progress, whatever the caller names.
TEST_F(AccountSettingsTest, EndingATutorialRecordsTheOneInProgress) {
    // A row without a function expects the settings record to stay untouched. Tutorial 4 is such a
    // row, because its end is kept in the device's flag and not in the user's record.
    struct Row {
        int inProgress;
        std::function<bool(const SettingsModel&)> recorded;
        bool deviceFlag;
    };
    const std::vector<Row> rows = {
        {1, [](const SettingsModel& s) { return s.completedTutorial(); }, false},
        {2, [](const SettingsModel& s) { return s.completedProgramTutorial(); }, false},
        {4, nullptr, true},
        {6, [](const SettingsModel& s) { return s.completedVideoRecordTutorial(); }, false},
        {3, nullptr, false},
        {5, nullptr, false},
        {0, nullptr, false},
    };
    for (const Row& row : rows) {
        // Each row needs a clean record and no device flag. The flag set by tutorial 4 would
        // otherwise still be there for tutorial 6, which expects it to be absent.
        accounts.saveSettings(std::make_shared<SettingsModel>());
        defaults.remove(AccountManager::textProgramTutorialFinishedKey);
        accounts.startTutorial(row.inProgress);
        // The argument 9 matches none of the rows, so whatever gets recorded can come only from
        // the tutorial started above.
        accounts.endTutorial(9);
        EXPECT_EQ(accounts.tutorialState(), 0) << row.inProgress;
        EXPECT_EQ(defaults.boolValue(AccountManager::textProgramTutorialFinishedKey), row.deviceFlag) << row.inProgress;
        if (row.recorded) {
            EXPECT_TRUE(row.recorded(*accounts.settings())) << row.inProgress;
            EXPECT_TRUE(row.recorded(storedRecord(guestKey))) << row.inProgress;
        } else {
            EXPECT_EQ(*accounts.settings(), SettingsModel()) << row.inProgress;
        }
    }
}

TEST_F(AccountSettingsTest, TheProgramTutorialIsForUsersWithoutProgramsOfTheirOwn) {
    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
    // The event's name is looked up in the shared analytics map, so the test installs a map
    // holding the one name it expects.
    Analytics::setShared(std::make_shared<const Analytics>(
        Analytics::fromDictionary({{QStringLiteral("eventName"), QVariantMap{{"tutorialProgramShown", "tutorial_program_shown"}}}})));
    openStore();
    EXPECT_TRUE(accounts.shouldStartProgramTutorial());
    storeProgram(1);
    EXPECT_TRUE(accounts.shouldStartTutorial(AccountManager::programTutorial)) << "the maker's programs are not the user's";
    EXPECT_FALSE(accounts.settings()->completedProgramTutorial());
    // Events arrive in the background. Without waiting, the check for none could pass before a
    // late one came in.
    settleBackground();
    EXPECT_TRUE(analytics.events.empty());

    // With the first program of the user's own, merely asking marks the tutorial as completed and
    // saves that. The second question finds it completed, so two refusals send one event.
    storeProgram(0);
    EXPECT_FALSE(accounts.shouldStartProgramTutorial());
    EXPECT_TRUE(storedRecord(guestKey).completedProgramTutorial());
    EXPECT_FALSE(accounts.shouldStartProgramTutorial());
    settleBackground();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "tutorial_program_shown");
    // The shared analytics outlives the test and would otherwise carry this map into the next one.
    Analytics::setShared(nullptr);
}

TEST_F(AccountSettingsTest, TheReviewIsAskedForWithFiveLaunchesAndFiveOwnProgramsUntilAnswered) {
    openStore();
    // The count is set without saving, which works because settings() returns the object the
    // manager itself uses.
    accounts.settings()->setAppLaunchCount(5);
    for (int i = 0; i < 4; ++i) storeProgram(0);
    // Four own programs and one of the maker's make five in the store but only four that count, so
    // no prompt is posted.
    storeProgram(1);
    accounts.shouldShowAppReview();
    EXPECT_EQ(reviewPrompts, 0);

    storeProgram(0);
    // Asking does not use the prompt up: until the review is answered, each call that meets both
    // conditions posts again.
    accounts.shouldShowAppReview();
    accounts.shouldShowAppReview();
    EXPECT_EQ(reviewPrompts, 2);
    accounts.settings()->setAppLaunchCount(4);
    accounts.shouldShowAppReview();
    EXPECT_EQ(reviewPrompts, 2);

    // Five launches are restored so that only the completed review can hold the prompt back.
    accounts.settings()->setAppLaunchCount(5);
    accounts.appReviewCompleted();
    EXPECT_TRUE(storedRecord(guestKey).completedReview());
    accounts.shouldShowAppReview();
    EXPECT_EQ(reviewPrompts, 2);
}

TEST_F(AccountSettingsTest, OneTimePopupsAndTheResetAskedFromOutside) {
    // The question also records the popup as seen, so the first call answers false and the next
    // one true. Calling it without showing the popup would lose the popup.
    EXPECT_FALSE(accounts.seenQRHelpPopUp());
    EXPECT_TRUE(accounts.seenQRHelpPopUp());
    EXPECT_FALSE(accounts.seenNoInternetPopUp());
    EXPECT_TRUE(accounts.seenNoInternetPopUp());
    EXPECT_TRUE(storedRecord(guestKey).seenQRHelpPopup());

    const std::shared_ptr<SettingsModel> settings = accounts.settings();
    settings->setCompletedTutorial(true);
    settings->setCompletedProgramTutorial(true);
    settings->setCompletedVideoRecordTutorial(true);
    settings->setCompletedReview(true);
    settings->setCompletedAimHint(true);
    accounts.saveSettings(settings);
    defaults.setBool(AccountManager::textProgramTutorialFinishedKey, true);
    // A copy by value, since tryReset() may change the shared object in place.
    const SettingsModel done = *settings;

    accounts.tryReset();
    EXPECT_EQ(*accounts.settings(), done) << "no reset asked";

    defaults.setBool(AccountManager::resetKey, true);
    accounts.tryReset();
    // The reset covers the three tutorials in the record and both popups. The review and the aim
    // hint keep their values, and so does the device's text tutorial flag.
    SettingsModel reset = done;
    reset.setCompletedTutorial(false);
    reset.setCompletedProgramTutorial(false);
    reset.setCompletedVideoRecordTutorial(false);
    reset.setSeenNoInternetPopup(false);
    reset.setSeenQRHelpPopup(false);
    EXPECT_EQ(*accounts.settings(), reset);
    EXPECT_EQ(storedRecord(guestKey), reset);
    EXPECT_TRUE(defaults.boolValue(AccountManager::textProgramTutorialFinishedKey));
    // With true as the fallback, this passes only if false is really stored, so one request causes
    // one reset.
    EXPECT_FALSE(defaults.boolValue(AccountManager::resetKey, true));
}

}  // namespace
}  // namespace kuldar::test
