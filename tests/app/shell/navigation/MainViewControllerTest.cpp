// The main tab screen: its tabs and the last one's drive request, what it does on load and on
// every appearance, the requests it hears only while on screen, deep links, and the review prompt
// with the store offer and the feedback mail.
#include "app/shell/navigation/MainViewController.h"

#include "app/content/messages/MessageManager.h"
#include "app/content/records/MessageModel.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/platform/UrlOpener.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ReviewView.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/shell/navigation/FakeMainScreenServices.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StandInSites.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace kuldar::test {
namespace {

// Opens only what it is allowed to; remembers every request.
class SelectiveOpener : public UrlOpener {
public:
    // The request is noted before the answer, so a refused address appears in `asked` as well.
    bool open(const QUrl& url) override {
        asked.append(url);
        return opens;
    }
    QUrl resolved(const QUrl& url) const override { return setsUnsetSites ? standInForUnsetSite(url) : url; }
    QList<QUrl> asked;
    bool opens = true;
    bool setsUnsetSites = false;
};

// Opens a four-tab screen in a real window over fake services and a recording opener. Much of what
// it touches is shared by the whole process (opener, configuration, viewed messages, the loaded
// block), so whatever SetUp replaces TearDown has to undo.
class MainViewControllerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Analytics::setShared(vocabulary());
        UrlOpener::install(&opener);  // the shipped sites: www.kuldar.invalid, support@kuldar.invalid
        // No service: announcements are handed to the screen by the test, nothing goes out.
        savedConfig = ConfigManager::sharedInstance().configModel();
        ConfigManager::sharedInstance().setConfigModel(std::nullopt);
        PopupScenes::registerScenes(SceneRegistry::shared());
        // A mark left by an earlier run would make the announcement count as seen and keep its
        // popup away.
        UserDefaults::standard().remove(MessageManager::viewedMessagesKey);
    }
    void TearDown() override {
        // Tests that reset the window have already destroyed the screen; the QPointer is then null
        // and this step is skipped.
        if (screen) deregisterForHudNotifications(*screen);
        ProgressHud::dismiss();
        if (window) window->presentations().finishRunningTransition();
        settle();
        advance(1);
        settle();
        // The window goes, and the tab screen with it, before the opener and the configuration are
        // changed back, so no live screen meets the change.
        window.reset();
        UrlOpener::install(nullptr);
        ConfigManager::sharedInstance().setConfigModel(savedConfig);
        // Clears the block that is set in the shared manager once a screen has been opened, so it
        // does not reach into the next test.
        MessageManager::shared().setOnLoaded({});
        UserDefaults::standard().remove(MessageManager::viewedMessagesKey);
        ScreensFixture::TearDown();
    }

    // The tab screen with four tabs, made the root of a window already on screen (loaded and
    // appeared there).
    MainViewController* open() {
        screen = new MainViewController;
        QList<ViewController*> tabs;
        for (const char* title : {"Home", "Programs", "Activities", "Drive"}) {
            auto* tab = new ViewController;
            tab->setTitle(title);
            tabs.append(tab);
        }
        screen->setViewControllers(tabs);
        show(new ViewController, QSize(1024, 768));
        window->setRootViewController(screen);
        settle();
        // Events reported while opening are dropped, so takeResponses sees just those the test
        // causes.
        client.events.clear();
        return screen;
    }
    // Null when nothing is presented and also when the topmost controller is not a generic alert,
    // so tests check it before use.
    GenericAlertViewController* shownAlert() const {
        const QList<ViewController*> shown = window->presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(shown.last());
    }
    // The events reported so far as "name: response", forgotten.
    QStringList takeResponses() {
        QStringList responses;
        for (const RecordingAnalyticsClient::Event& event : client.events)
            responses.append(event.name + ": " + event.properties.value("response").toString());
        client.events.clear();
        return responses;
    }
    // The names are capitalised here, yet the tests expect the reported events in lower case:
    // "Prompt Review Email Accepted" answered with "Yes" comes out as "prompt review email
    // accepted: yes".
    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap events{{"promptReviewAppStoreAccepted", "Prompt Review App Store Accepted"},
                                 {"promptReviewEmailAccepted", "Prompt Review Email Accepted"}};
        const QVariantMap keys{{"response", "Response"}};
        const QVariantMap values{{"yes", "Yes"}, {"no", "No"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The announcement popups over the window, shown or leaving.
    QList<PopupViewControllerAnimation*> announcementPopups() const {
        QList<PopupViewControllerAnimation*> shown;
        for (auto* popup : window->findChildren<PopupViewControllerAnimation*>())
            if (popup->isVisible()) shown.append(popup);
        return shown;
    }
    // What the service would answer: one announcement.
    static MessageList announcements() {
        // The id is the number 21 in the JSON, while MessageManager is asked about it as the text
        // "21".
        return *MessageModel::arrayOfModelsFromJson(QJsonArray{QJsonObject{
            {"id", 21}, {"title", "Summer challenge"}, {"body", "Build a maze."}, {"date", "2022-05-10"}, {"is_viewed", false}}});
    }

    // Installs itself on construction, before SetUp runs, and uninstalls when the fixture is
    // destroyed after TearDown, so it is in place for the whole life of the screen.
    FakeMainScreenServices services;
    SelectiveOpener opener;
    std::optional<ConfigModel> savedConfig;
    // The window ends up deleting the screen; the QPointer notices and turns null.
    QPointer<MainViewController> screen;
};

TEST_F(MainViewControllerTest, TheLastTabAsksForTheDrivingScreenAndKeepsTheSelection) {
    open();
    int driveRequests = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(ToggleDriveNotification, &observer, [&](const Notification&) { ++driveRequests; });
    screen->tabButton(2)->click();
    EXPECT_EQ(screen->selectedIndex(), 2);
    EXPECT_EQ(driveRequests, 0);

    // Index 3 is the drive tab: clicking it posts the request and opens the driving screen but
    // must leave tab 2 selected.
    screen->tabButton(3)->click();
    settle();
    EXPECT_EQ(screen->selectedIndex(), 2);
    // The buttons are checked apart from the index, because a checkable Qt button changes its own
    // state on a click and has to be set back.
    EXPECT_TRUE(screen->tabButton(2)->isChecked());
    EXPECT_FALSE(screen->tabButton(3)->isChecked());
    EXPECT_EQ(driveRequests, 1);
    ASSERT_TRUE(services.driving);
    // The fake starts at 0, so 1 shows that the mode was really set.
    EXPECT_EQ(services.driving->drivingMode, 1);
    EXPECT_EQ(services.driving->presentedBy, screen);
    EXPECT_EQ(screen->drivingViewController(), services.driving);
    // Dismissed first, so that the picture shows the tab screen and not the driving screen.
    services.driving->dismiss(false);
    settle();
    screenshot(*window, "main-tab-screen");
}

TEST_F(MainViewControllerTest, LoadingEndsTheFirstRunTutorialOnTabOneOrOpensAPendingLinkOnTabZero) {
    struct Row {
        int tutorial;
        QList<int> ended;
        int tab;
        int deepLinkLoads;
    };
    // In state 1 the tutorial is ended, tab 1 opens and the waiting link stays unloaded. In states
    // 0 and 3 nothing is ended, tab 0 stays and the link is loaded once.
    for (const Row& row : {Row{1, {1}, 1, 0}, Row{0, {}, 0, 1}, Row{3, {}, 0, 1}}) {
        services.tutorial = row.tutorial;
        services.endedTutorials.clear();
        services.deepLinkLoads = 0;
        // A link waits in every row, so the zero loads of the first row come from the tutorial and
        // not from a missing link. It is set before open(), since loading is what reads it.
        services.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Other, {}, {}};
        open();
        EXPECT_EQ(services.endedTutorials, row.ended) << row.tutorial;
        EXPECT_EQ(screen->selectedIndex(), row.tab) << row.tutorial;
        EXPECT_EQ(services.deepLinkLoads, row.deepLinkLoads) << row.tutorial;
        ProgressHud::dismiss();
        window.reset();
    }
}

TEST_F(MainViewControllerTest, RequestsAreHeardOnlyWhileOnScreenAndLeavingACanvasAlways) {
    open();
    services.tutorial = 3;
    // Takes the screen through a disappearance without destroying it, so it could still react to
    // the notifications that follow.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    NotificationCenter::defaultCenter().post(ShowAppReviewNotification);
    NotificationCenter::defaultCenter().post(ToggleDriveNotification);
    EXPECT_EQ(screen->reviewView(), nullptr);
    EXPECT_FALSE(services.driving);
    // Leaving a canvas during the tutorial's steps 3 and 5 leads to the activities, on screen or not.
    NotificationCenter::defaultCenter().post(ExitCanvasNotification);
    EXPECT_EQ(screen->selectedIndex(), 2);

    screen->setSelectedIndex(0);
    // Step 4 is not among those that lead to the activities, so the selection stays at 0.
    services.tutorial = 4;
    NotificationCenter::defaultCenter().post(ExitCanvasNotification);
    EXPECT_EQ(screen->selectedIndex(), 0);

    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    // The same notification that was ignored above now brings up the prompt, because the screen
    // has appeared again.
    NotificationCenter::defaultCenter().post(ShowAppReviewNotification);
    EXPECT_NE(screen->reviewView(), nullptr);
}

TEST_F(MainViewControllerTest, EveryAppearanceAsksForTheReviewAndOpensAPendingImportsTab) {
    // The fake posts the review notification from inside the check, so the screen has to be
    // listening by the time it asks.
    services.reviewDue = true;
    services.programToImport = true;
    open();
    EXPECT_EQ(services.reviewChecks, 1);
    EXPECT_EQ(screen->selectedIndex(), 1);
    ASSERT_NE(screen->reviewView(), nullptr);

    // Moves away from the import's tab, so that being on tab 1 afterwards is the work of the
    // second appearance.
    screen->setSelectedIndex(0);
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(services.reviewChecks, 2);
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(screen->tabBar()->findChildren<ReviewView*>().size(), 1) << "one prompt at a time";
}

TEST_F(MainViewControllerTest, TheReviewPromptSlidesOverTheTabBar) {
    open();
    // Held animations wait for finishHeld, which lets the test see the start position. Requests
    // are cleared after open(), so the one counted below belongs to the prompt.
    Animator::setMode(Animator::Mode::Held);
    Animator::clearRequests();
    screen->showReviewPrompt();
    ReviewView* prompt = screen->reviewView();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->parentWidget(), screen->tabBar());
    // Starts one bar height down and ends at the top: with a bar 50 high, y goes from 50 to 0.
    EXPECT_EQ(prompt->geometry(), QRect(0, screen->tabBar()->height(), screen->tabBar()->width(), screen->tabBar()->height()));
    EXPECT_EQ(prompt->titleLabel()->text(), "Enjoying Kuldar Quev?");
    EXPECT_EQ(prompt->noButton()->text(), "No");
    EXPECT_EQ(prompt->yesButton()->text(), "Yes!");
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests()[0].duration, 0.5);
    Animator::finishHeld();
    EXPECT_EQ(prompt->pos(), QPoint(0, 0));

    // Asking again while the prompt is up keeps the same view and starts no second animation; the
    // count stays 1.
    screen->showReviewPrompt();
    EXPECT_EQ(screen->reviewView(), prompt);
    EXPECT_EQ(Animator::requests().size(), 1);
    screenshot(*window, "main-tab-review-prompt");
}

TEST_F(MainViewControllerTest, RatingOpensTheStoreOrNotAndEitherWayEndsThePrompt) {
    struct Row {
        bool accept;
        QList<QUrl> opened;
        QString response;
    };
    for (const Row& row : {Row{true, {QUrl("https://apps.kuldar.invalid/kuldar-quev")}, "prompt review app store accepted: yes"},
                           Row{false, {}, "prompt review app store accepted: no"}}) {
        open();
        // The fakes live across both rows, so their records are cleared for each round.
        services.reviewsCompleted = 0;
        opener.asked.clear();
        screen->showReviewPrompt();
        screen->reviewView()->yesButton()->click();
        settle();
        GenericAlertViewController* alert = shownAlert();
        // An ASSERT, because it leaves the test at once, and the lines below dereference the
        // alert.
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->headerLabel()->text(), "How about rating us on the App Store?");
        EXPECT_EQ(alert->primaryButton()->currentTitle(), "Yes!");
        EXPECT_EQ(alert->cancelButton()->currentTitle(), "No Thanks");
        (row.accept ? alert->primaryButton() : alert->cancelButton())->click();
        settle();
        EXPECT_EQ(opener.asked, row.opened);
        EXPECT_EQ(takeResponses(), QStringList{row.response});
        EXPECT_EQ(screen->reviewView(), nullptr);
        // Accepting and declining both complete the review, once; the difference lies in the
        // opened address and the reported answer.
        EXPECT_EQ(services.reviewsCompleted, 1);
        window.reset();
    }
}

TEST_F(MainViewControllerTest, FeedbackWithoutAMailProgramKeepsThePromptUntilNoThanks) {
    open();
    // The opener now refuses, which the screen takes as there being no mail program.
    opener.opens = false;
    screen->showReviewPrompt();
    screen->reviewView()->noButton()->click();
    settle();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->headerLabel()->text(), "Do you mind giving us some feedback?");
    shownAlert()->primaryButton()->click();
    settle();
    ASSERT_EQ(opener.asked.size(), 1);
    // QUrl's default text form shows spaces decoded, so the subject reads with plain spaces here.
    EXPECT_EQ(opener.asked[0].toString(), "mailto:support@kuldar.invalid?subject=Kuldar Quev Feedback");
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "No email account.\nGo to Mail Settings and configure.");
    EXPECT_NE(screen->reviewView(), nullptr);
    // The answer "yes" is reported even though no mail went out, but the review does not count as
    // completed and the prompt stays.
    EXPECT_EQ(services.reviewsCompleted, 0);
    EXPECT_EQ(takeResponses(), QStringList{"prompt review email accepted: yes"});

    // The prompt's answers work again.
    screen->reviewView()->noButton()->click();
    settle();
    shownAlert()->cancelButton()->click();
    settle();
    EXPECT_EQ(screen->reviewView(), nullptr);
    EXPECT_EQ(services.reviewsCompleted, 1);
    EXPECT_EQ(takeResponses(), QStringList{"prompt review email accepted: no"});
}

TEST_F(MainViewControllerTest, AHandedOverFeedbackMailEndsThePrompt) {
    open();
    screen->showReviewPrompt();
    // Calls the decline handler directly rather than clicking the button; the opener accepts by
    // default, so this time the mail counts as handed over.
    screen->reviewViewDeclineTapped();
    settle();
    shownAlert()->primaryButton()->click();
    settle();
    EXPECT_EQ(opener.asked.size(), 1);
    EXPECT_EQ(screen->reviewView(), nullptr);
    EXPECT_EQ(services.reviewsCompleted, 1);
}

TEST_F(MainViewControllerTest, ADeepLinksWebAddressLeavesOnlyForTheProductsSecurePagesAfterAWarning) {
    opener.setsUnsetSites = true;
    struct Row {
        QString url;
        bool warned;
    };
    // Just the https address on the product's own host gets the warning. The same page over http,
    // another host and a local file are dropped without an alert and without a request to the
    // opener.
    for (const Row& row : {Row{"https://www.kuldar.invalid/remixes/12", true}, Row{"http://www.kuldar.invalid/remixes/12", false},
                           Row{"https://elsewhere.invalid/", false}, Row{"file:///etc/passwd", false}}) {
        services.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Url, {}, QUrl(row.url)};
        opener.asked.clear();
        open();
        settle();
        GenericAlertViewController* warning = shownAlert();
        EXPECT_EQ(warning != nullptr, row.warned) << row.url.toStdString();
        if (warning) {
            EXPECT_EQ(warning->headerLabel()->text(), "Open Website?");
            warning->primaryButton()->click();
            settle();
            EXPECT_EQ(opener.asked, QList<QUrl>{QUrl(row.url)});
        } else {
            EXPECT_TRUE(opener.asked.isEmpty()) << row.url.toStdString();
        }
        window.reset();
    }
}

TEST_F(MainViewControllerTest, ADeepLinkThatFailsToLoadShowsItsError) {
    // An empty target is still a target: without it hasDeepLink would be false and nothing would
    // be loaded. The fake then prefers the error set below.
    services.deepLink = DeepLinkTarget{};
    services.deepLinkError = Error("DeepLink", 1, "That program is gone.");
    open();
    settle();
    EXPECT_EQ(services.deepLinkLoads, 1);
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "That program is gone.");
}

TEST_F(MainViewControllerTest, AnAnnouncementIsShownOnceOnThisDeviceWhoeverIsSignedIn) {
    open();
    // Calling the block by hand plays the part of the service's answer, so no network is needed.
    const MessageManager::LoadedBlock loaded = MessageManager::shared().onLoaded();
    ASSERT_TRUE(loaded);
    loaded(announcements());
    settle();
    ASSERT_EQ(announcementPopups().size(), 1);
    // Showing the popup does not mark the message; it counts as viewed once the popup is
    // dismissed.
    EXPECT_FALSE(MessageManager::shared().hasMessageBeenViewed("21"));
    announcementPopups()[0]->dismissViewAnimated(false);
    settle();
    EXPECT_TRUE(MessageManager::shared().hasMessageBeenViewed("21")) << "closing the popup marks it seen";

    loaded(announcements());
    settle();
    EXPECT_TRUE(announcementPopups().isEmpty());

    // Signed in, the service still counts it as new: closed once, it does not come back.
    services.loggedIn = true;
    loaded(announcements());
    settle();
    EXPECT_TRUE(announcementPopups().isEmpty());
}

TEST_F(MainViewControllerTest, AnAnnouncementAfterTheScreenIsGoneDoesNothing) {
    open();
    // The copied block outlives the screen, as an answer arriving late would. It has to notice
    // that the screen is gone, and the message stays unviewed so it can still be shown later.
    const MessageManager::LoadedBlock loaded = MessageManager::shared().onLoaded();
    window.reset();
    loaded(announcements());
    settle();
    EXPECT_FALSE(MessageManager::shared().hasMessageBeenViewed("21"));
}

}  // namespace
}  // namespace kuldar::test
