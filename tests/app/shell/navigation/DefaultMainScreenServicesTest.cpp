// What the application's main-screen services answer through the account manager: the review
// prompt and its completion, the tutorial's end.
#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/shell/navigation/DefaultMainScreenServices.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Writes a copy of the shared settings with the review still open, lets the services complete it,
// then looks for the result in the live settings, the stored text and a dictionary round trip.
TEST(DefaultMainScreenServicesTest, CompletingTheReviewIsKeptAndNoProgramsMeansNoPrompt) {
    AccountManager& accounts = AccountManager::sharedInstance();
    const std::shared_ptr<SettingsModel> before = accounts.settings();
    // A copy, because the setters below would otherwise change the object that `before` keeps for
    // the restore. Null settings are replaced by defaults.
    auto settings = std::make_shared<SettingsModel>(before ? *before : SettingsModel());
    // Twelve launches and an open review, so that the silence expected below comes from the
    // programs and not from these two fields.
    settings->setAppLaunchCount(12);
    settings->setCompletedReview(false);
    accounts.saveSettings(settings);

    DefaultMainScreenServices services(nullptr, nullptr);
    int prompts = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(ShowAppReviewNotification, &observer, [&](const Notification&) { ++prompts; });
    services.shouldShowAppReview();
    EXPECT_EQ(prompts, 0) << "no own programs are stored";

    services.appReviewCompleted();
    EXPECT_TRUE(accounts.settings()->completedReview());
    const QString stored = UserDefaults::standard().string(AccountManager::guestSettingsKey);
    EXPECT_TRUE(stored.contains("\"completed_review\":true")) << stored.toStdString();
    // `settings` was handed over with the review open, so this also requires the manager to keep
    // that very object rather than a copy.
    EXPECT_TRUE(SettingsModel::fromDictionary(settings->dictionary()).completedReview());

    // The checks above are EXPECTs, which do not leave the test when they fail, so the shared
    // settings are put back either way.
    accounts.saveSettings(before ? before : std::make_shared<SettingsModel>());
    EXPECT_FALSE(services.hasDeepLink());
    EXPECT_FALSE(services.hasProgramToImport());
}

// The tutorial in progress ends, whichever the screen names, and its end is recorded.
TEST(DefaultMainScreenServicesTest, EndingTheRunningTutorialRecordsItAndLeavesNone) {
    AccountManager& accounts = AccountManager::sharedInstance();
    // Copied by value: the next line changes the live object in place, and a kept pointer would
    // see that change too.
    const SettingsModel before = *accounts.settings();
    accounts.settings()->setCompletedTutorial(false);
    DefaultMainScreenServices services(nullptr, nullptr);
    accounts.startTutorial(1);
    // State 1 is running and 2 is named; the running one still ends, giving 0.
    services.endTutorial(2);
    EXPECT_EQ(services.tutorialState(), 0);
    EXPECT_TRUE(accounts.settings()->completedTutorial());
    accounts.saveSettings(std::make_shared<SettingsModel>(before));
}

}  // namespace
}  // namespace kuldar::test
