// What the application's main-screen services answer until the programs library and robot
// management fill in their parts: the review rule and its completion, the tutorial's end.
#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/shell/core/ShellNotifications.h"
#include "app/shell/navigation/LeastMainScreenServices.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Checks the rule as a table, without stored settings. Five launches with five programs is the
// smallest case that is due; four of either is too few, even with nine of the other, and a
// completed review outweighs nine of both.
TEST(LeastMainScreenServicesTest, TheReviewIsDueAfterFiveLaunchesAndFiveOwnProgramsUntilCompleted) {
    struct Row {
        unsigned launches;
        int programs;
        bool completed;
        bool due;
    };
    for (const Row& row : {Row{5, 5, false, true}, Row{4, 9, false, false}, Row{9, 4, false, false}, Row{9, 9, true, false},
                           Row{0, 0, false, false}}) {
        SettingsModel settings;
        settings.setAppLaunchCount(row.launches);
        settings.setCompletedReview(row.completed);
        EXPECT_EQ(LeastMainScreenServices::isReviewDue(&settings, row.programs), row.due)
            << row.launches << " launches, " << row.programs << " programs, completed " << row.completed;
    }
    // Null settings mean not due, though nine programs would be enough.
    EXPECT_FALSE(LeastMainScreenServices::isReviewDue(nullptr, 9));
}

// Goes through the services object and the shared account manager instead of the static rule, so
// stored state is involved and has to be put back at the end.
TEST(LeastMainScreenServicesTest, CompletingTheReviewIsKeptAndNoProgramsMeansNoPrompt) {
    AccountManager& accounts = AccountManager::sharedInstance();
    const std::shared_ptr<SettingsModel> before = accounts.settings();
    // A copy keeps the object in `before` unchanged for the restore; defaults serve when there are
    // no settings yet.
    auto settings = std::make_shared<SettingsModel>(before ? *before : SettingsModel());
    // Twelve launches pass the threshold of five and the review is open, which leaves the number
    // of programs as the reason for no prompt.
    settings->setAppLaunchCount(12);
    settings->setCompletedReview(false);
    accounts.saveSettings(settings);

    LeastMainScreenServices services(nullptr, nullptr);
    int prompts = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(ShowAppReviewNotification, &observer, [&](const Notification&) { ++prompts; });
    services.shouldShowAppReview();
    EXPECT_EQ(prompts, 0) << "no stored programs are counted yet";

    services.appReviewCompleted();
    EXPECT_TRUE(accounts.settings()->completedReview());
    const QString stored = UserDefaults::standard().string(AccountManager::guestSettingsKey);
    // Matches the serialized text literally, so the JSON has to be written without a space after
    // the colon.
    EXPECT_TRUE(stored.contains("\"completed_review\":true")) << stored.toStdString();
    // Reads the object handed to saveSettings earlier, so completing the review must have changed
    // that object itself.
    EXPECT_TRUE(SettingsModel::fromDictionary(settings->dictionary()).completedReview());

    accounts.saveSettings(before ? before : std::make_shared<SettingsModel>());
    EXPECT_FALSE(services.hasDeepLink());
    EXPECT_FALSE(services.hasProgramToImport());
}

TEST(LeastMainScreenServicesTest, EndingTheRunningTutorialLeavesNone) {
    AccountManager& accounts = AccountManager::sharedInstance();
    LeastMainScreenServices services(nullptr, nullptr);
    accounts.startTutorial(1);
    // Ending a state that is not the running one is ignored: with 1 running, ending 2 leaves 1,
    // and ending 1 then gives 0.
    services.endTutorial(2);
    EXPECT_EQ(services.tutorialState(), 1);
    services.endTutorial(1);
    EXPECT_EQ(services.tutorialState(), 0);
}

}  // namespace
}  // namespace kuldar::test
