// The activity-code popup against the fake content service: the code typed is looked up as the
// activity's identifier through the real activity manager and service client.
#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/Screenshot.h"

#include "app/analytics/Analytics.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/classes/activitycode/PopupActivityCodeViewController.h"
#include "app/content/ActivityManager.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/content/ActivityModel.h"
#include "app/platform/Animator.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QRegularExpression>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

namespace kuldar::test {
namespace {

// Runs the activity-code popup on screen over a plain root controller, with the network answers
// scripted and the opened links, the analytics events and the completions recorded. The fixture
// writes a configuration that points the active environment at the fake service, builds the
// account layer, server and activity managers on it, and presents the popup before each case. A
// case then types and presses through submit(), which returns once the popup has answered, and
// reads the recorders and the popup's own views. Much of what is set up is shared by the whole
// process (configuration, managers, link opener, analytics, scenes), so TearDown has to put it
// back.
class CodeLinkOpener : public UrlOpener {
public:
    // Reports success without opening anything, so a case can follow a link and compare its
    // address while no browser starts.
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

class ActivityCodePopup : public WindowFixture {
protected:
    // The order matters: the service must listen before its address can be written, the
    // configuration must be written before the managers are built on it, and the scene must be
    // registered before the popup is opened from it.
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        Analytics::setShared(vocabulary());
        UrlOpener::install(&links);
        // A port of 0 would mean there is no service to talk to, so the case stops here.
        ASSERT_GT(service.listen(), 0);
        // Read before useSupportSite(), which files the fake's address under this name; TearDown
        // activates the same name again.
        activeConfiguration = ConfigManager::sharedInstance().configModel()->environmentName;
        useSupportSite("help.kuldar.test");
        server = std::make_unique<ServerManager>(ConfigManager::sharedInstance(), serviceAccounts, reachability);
        layer = std::make_unique<SharedContentAccountLayer>(&accounts, server.get());
        // The manager is handed plain pointers to the layer and the configuration, so both have to
        // outlive it.
        activities = std::make_unique<ActivityManager>(ActivityManager::Setup{layer.get(), &ConfigManager::sharedInstance()});
        ActivityManager::installShared(activities.get());
        PopupActivityCodeViewController::registerScene(SceneRegistry::shared());
        root = new ViewController;
        show(root, {900, 700});
        open();
    }
    // Takes things down from the screen inwards: first the window with its controllers, then the
    // managers they use, and last the process-wide settings.
    void TearDown() override {
        ProgressHud::dismiss();
        settle();
        // The window goes while the managers are still in place, and the settle() after it lets
        // deferred deletions and callbacks run before those managers disappear.
        window.reset();
        settle();
        // The shared pointer is cleared before the object is destroyed, so that nobody can fetch a
        // dangling manager in between.
        ActivityManager::installShared(nullptr);
        activities.reset();
        layer.reset();
        server.reset();
        // With the written list removed, updating the configuration again drops the fake's address
        // and support site from the shared manager.
        QFile::remove(ConfigurationsList::userListPath());
        ConfigManager::sharedInstance().updateWithActiveConfig(activeConfiguration);
        UrlOpener::install(nullptr);
        Analytics::setShared(nullptr);
        SceneRegistry::shared().clear();
        WindowFixture::TearDown();
    }

    // Translates the keys used in the code to the texts that are sent. codeEvents() reads the
    // properties under these sent names, so the two must be changed together.
    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"activityCode", "activity_code"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"activityCode", "activity_code"}, {"codeStatus", "code_status"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"valid", "valid"}, {"invalid", "invalid"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    // The active environment served by the fake, with the support site given (none: no site).
    void useSupportSite(const QString& host) {
        // The whole file is rewritten on each call, so a second call replaces the first support
        // site instead of adding to it.
        const QString path = ConfigurationsList::userListPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An empty host gives an empty "WebSites" object rather than an empty address, which is
        // how a configuration without a support site looks.
        const QJsonObject sites = host.isEmpty() ? QJsonObject{} : QJsonObject{{"supportHost", host}};
        file.write(QJsonDocument(QJsonObject{{"Configurations", QJsonObject{{activeConfiguration, entryFor(activeConfiguration, service.baseUrl())}}},
                                             {"WebSites", sites}})
                       .toJson());
        file.close();
        // The shared configuration takes up the new file only through this call. A popup that is
        // already open is not rebuilt by it, so cases close and open it again.
        ConfigManager::sharedInstance().updateWithActiveConfig(activeConfiguration);
    }

    // Also used by cases that need a fresh popup after closing the one SetUp opened.
    void open() {
        ActivityCodePopupScreen::showPopupActivityCodeFrom(root, [this](const QVariant& activity) {
            completions.append(activity);
            // Noted inside the callback, because afterwards the popup would be gone in either
            // order and the case could not tell whether it was dismissed before or after the
            // completion.
            popupGoneAtCompletion.append(!popup());
        });
        settle();
    }
    // Null once the popup is dismissed, when something else is presented, or when the root itself
    // has been deleted. Cases use it both to reach the popup and to ask whether it is still there.
    PopupActivityCodeViewController* popup() const {
        return root ? qobject_cast<PopupActivityCodeViewController*>(root->presentedViewController()) : nullptr;
    }
    // Types the code (as typed, nothing pressed) and presses OK; waits until the popup has
    // answered: its activity handed over with the popup gone, or the popup still there and no
    // longer looking the code up (its error shown, or nothing asked).
    void submit(const QString& code) {
        // Counted beforehand, since completions of earlier submits stay in the list and would
        // otherwise pass for this one's answer.
        const qsizetype handedOver = completions.size();
        popup()->codeTextField()->setText(code);
        popup()->oKButton()->click();
        // Neither the manager's queue nor the HUD says the answer is in: the queue is empty
        // between a lookup's request and the steps its answer still goes through. The popup's
        // own lookup state does.
        spinUntil([&] {
            settle();
            // A code refused without a request never starts loading, so this holds on the first
            // turn. For a code that is looked up it holds when the completion arrives, or when the
            // popup stops loading after a failure.
            const bool answered = completions.size() > handedOver || (popup() && !popup()->isLoading());
            // The queue and the HUD are still waited for, so the checks that follow don't see
            // leftovers of this lookup.
            return answered && activities->activityOperationQueue().operationCount() == 0 && !ProgressHud::isVisible();
        });
        settle();
        advance(1);
    }
    // For use when the popup has already closed: there is no lookup state left to ask then, so
    // only the manager's queue can be watched.
    void waitForLoad() {
        spinUntil([&] {
            settle();
            return activities->activityOperationQueue().operationCount() == 0;
        });
        settle();
        advance(1);
    }
    // A minimal activity: identifier, name and a single step.
    static FakeReply activityNamed(const QString& id, const QString& name) {
        return FakeReply::json(QJsonObject{{"id", id}, {"name", name}, {"steps", QJsonArray{QJsonObject{{"order", 1}}}}});
    }
    // The activity lookups sent: what the popup asks. A loaded activity's own follow-up requests
    // may still arrive from the case before, so they are left out.
    QStringList paths() const {
        // Exactly one path segment may follow "activities/": "/api/v1/activities/AB12/" counts,
        // while "/api/v1/activities/AB12/steps/" does not. The encoded path is matched, so the
        // percent-encoding shows in the result.
        static const QRegularExpression lookup(QStringLiteral("^/api/v1/activities/[^/]+/$"));
        QStringList sent;
        for (const RecordedRequest& request : service.requests())
            if (lookup.match(request.encodedPath).hasMatch()) sent << request.encodedPath;
        return sent;
    }
    // The events of the popup as (code, status).
    std::vector<std::pair<QString, QString>> codeEvents() const {
        std::vector<std::pair<QString, QString>> events;
        for (const auto& event : analytics.events) {
            // Any other event fails the case here, so callers compare only codes and states.
            EXPECT_EQ(event.name, "activity_code");
            events.emplace_back(event.properties.value("activity_code").toString(), event.properties.value("code_status").toString());
        }
        return events;
    }
    // The gaps below the title, the image, the error text, the code field's frame and the OK
    // button, in that order from top to bottom.
    std::vector<int> spacings() const {
        PopupActivityCodeViewController* shown = popup();
        return {shown->customSpacingAfter(shown->titleLabel()), shown->customSpacingAfter(shown->imageView()),
                shown->customSpacingAfter(shown->errorMessageLabel()), shown->customSpacingAfter(shown->containerCodeTextField()),
                shown->customSpacingAfter(shown->oKButton())};
    }
    // Both signs are required, the error text and the failed picture, so a popup that changes only
    // one of them does not count as being in error. isHidden() reads the label's own flag and does
    // not depend on the window being visible.
    bool inErrorState() const {
        return !popup()->errorMessageLabel()->isHidden() && popup()->imageName() == PopupActivityCodeViewController::failedImageName;
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // defaults and accounts that keep files in it, and the accounts before the layers that point
    // to them.
    FakeContentService service;
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    AccountManager accounts{defaults, std::make_shared<MemoryCredentialStore>(), folder.filePath("user")};
    SharedContentAccountLayer serviceAccounts{&accounts};  // what the client asks of the accounts
    PlayedReachability reachability;
    std::unique_ptr<ServerManager> server;
    std::unique_ptr<SharedContentAccountLayer> layer;
    std::unique_ptr<ActivityManager> activities;
    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
    CodeLinkOpener links;
    QString activeConfiguration;
    // Becomes null by itself when the window deletes the controller, which popup() relies on.
    QPointer<ViewController> root;
    QVariantList completions;
    // Runs parallel to completions, but the cases that clear completions leave this list alone, so
    // only its last entry belongs to the latest submit.
    QList<bool> popupGoneAtCompletion;
};

// Only the second and third gaps differ between the states: 71 below the image and 0 below the
// hidden error text become 0 and 24 once the text shows. The other three stay at 26, 32 and 14.
TEST_F(ActivityCodePopup, LooksAsDesignedInBothStates) {
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->titleLabel()->text(), "Enter your Activity Code");
    EXPECT_EQ(popup()->codeTextField()->placeholderText(), "Enter Code");
    EXPECT_EQ(popup()->oKButton()->currentTitle(), "OK");
    EXPECT_EQ(popup()->learnMoreLabel()->text(), "Learn More");
    EXPECT_EQ(ViewLayer::of(popup()->oKButton()).cornerRadius(), 32);
    EXPECT_EQ(ViewLayer::of(popup()->containerView()).cornerRadius(), 9);
    const ViewLayer& frame = ViewLayer::of(popup()->containerCodeTextField());
    EXPECT_EQ(frame.cornerRadius(), 32);
    EXPECT_EQ(frame.borderWidth(), 2);
    EXPECT_EQ(frame.borderColor(), QColor(TrovColor::quevAzure()));
    ASSERT_EQ(popup()->learnMoreLabel()->links().size(), 1);
    EXPECT_EQ(popup()->learnMoreLabel()->linkStyle().color, QColor(TrovColor::quevAzure()));
    EXPECT_TRUE(popup()->learnMoreLabel()->linkStyle().underline);
    EXPECT_TRUE(popup()->errorMessageLabel()->isHidden());
    EXPECT_EQ(popup()->imageName(), "ic-graphic-activity-code");
    EXPECT_EQ(spacings(), (std::vector<int>{26, 71, 0, 32, 14}));
    QImage shot = screenshot(*window, "activity-code-popup");
    // Sampled 24 from the left edge at half height, on the button's fill beside its centred title;
    // the tolerance of 20 allows for rendering differences.
    EXPECT_TRUE(colorNear(pixel(shot, popup()->oKButton()->mapTo(window.get(), QPoint(24, popup()->oKButton()->height() / 2))),
                          TrovColor::quevAzure(), 20));

    // The hyphen is refused by the popup itself, so no reply needs scripting to reach the error
    // state.
    submit("AB-12");
    ASSERT_TRUE(inErrorState());
    EXPECT_EQ(popup()->errorMessageLabel()->text(), "This activity code is invalid. Please re-enter your code or try a different one.");
    EXPECT_EQ(spacings(), (std::vector<int>{26, 0, 24, 32, 14}));
    shot = screenshot(*window, "activity-code-popup-error");
    EXPECT_EQ(popup()->codeTextField()->text(), "AB-12") << "the text stays for editing";
}

// In the dark style the code field is part of the dark card, not a white box inside its frame.
TEST_F(ActivityCodePopup, TheCodeFieldLiesOnTheCardInTheDarkStyle) {
    ASSERT_TRUE(popup());
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    const QImage shot = screenshot(*window, "activity-code-popup-dark");
    QLineEdit* field = popup()->codeTextField();
    // Close to the field's left edge, where its own ground shows. A white box would give a
    // lightness of 255, far above the limit of 80.
    EXPECT_LT(pixel(shot, field->mapTo(window.get(), QPoint(4, field->height() / 2))).lightness(), 80);
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
}

TEST_F(ActivityCodePopup, ACodeIsCheckedHereAndSentAsTyped) {
    const QString cyrillic = QStringLiteral("\u041a\u043e\u04342");
    struct Case {
        QString typed;
        QString path;  // as sent, percent-encoded; empty: nothing is sent
        bool error;
    };
    const std::vector<Case> cases = {
        {"AB12", "/api/v1/activities/AB12/", false},
        {"ab12", "/api/v1/activities/ab12/", false},
        {cyrillic, "/api/v1/activities/" + QString::fromLatin1(QUrl::toPercentEncoding(cyrillic)) + "/", false},
        {"AB 12", {}, true},
        {"AB-12", {}, true},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        // Closes the popup opened by SetUp on the first turn and the ones that refused codes leave
        // behind later; an accepted code has already dismissed its own.
        if (popup()) {
            popup()->closeButton()->click();
            settle();
        }
        open();
        ASSERT_TRUE(popup());
        // The recorders are emptied after the popup is open, so that they hold only what this
        // submit causes.
        service.clearRequests();
        completions.clear();
        analytics.events.clear();
        // The reply is filed under the plain path, while paths() returns the encoded one; for the
        // Cyrillic code the two differ.
        if (!c.path.isEmpty()) service.script("GET", "/api/v1/activities/" + c.typed + "/", activityNamed(c.typed, "Maze Runner"));
        submit(c.typed);
        const std::string name = c.typed.toStdString();
        EXPECT_EQ(paths(), c.path.isEmpty() ? QStringList() : QStringList{c.path}) << name;
        // Nothing is sent, reported or handed over here. The empty code differs from the refused
        // ones only in that it shows no error.
        if (c.path.isEmpty()) {
            ASSERT_TRUE(popup()) << name;
            EXPECT_EQ(inErrorState(), c.error) << name;
            EXPECT_TRUE(codeEvents().empty()) << name;
            EXPECT_TRUE(completions.isEmpty()) << name;
            continue;
        }
        EXPECT_FALSE(popup()) << name;
        EXPECT_FALSE(ProgressHud::isVisible()) << name;
        // The analytics manager sends its texts in lower case.
        EXPECT_EQ(codeEvents(), (std::vector<std::pair<QString, QString>>{{c.typed.toLower(), "valid"}})) << name;
        ASSERT_EQ(completions.size(), 1) << name;
        EXPECT_EQ(popupGoneAtCompletion.last(), true) << "after the dismissal";
        // The completion carries the activity inside a QVariant; the pointer comes out null if it
        // holds another type.
        const ActivityModelPtr activity = completions.first().value<ActivityModelPtr>();
        ASSERT_TRUE(activity) << name;
        EXPECT_EQ(activity->identifier(), c.typed);
        EXPECT_EQ(activity->name(), "Maze Runner");
    }
}

// Whatever the failure, the popup stays with the text and shows its error, without an error HUD.
TEST_F(ActivityCodePopup, AFailedLookUpShowsTheErrorStateUntilTheLearnerEditsAgain) {
    struct Case {
        const char* name;
        FakeReply reply;
    };
    const std::vector<Case> cases = {
        {"unknown", FakeReply::serviceError(404, 404, "Not found")},
        {"refused", FakeReply::serviceError(500, 12, "Broken")},
        {"dropped", FakeReply::dropConnection()},
    };
    for (const Case& c : cases) {
        // Each failure must report exactly one event, so those of the previous one are dropped
        // first.
        analytics.events.clear();
        service.script("GET", "/api/v1/activities/ZZ99/", c.reply);
        submit("ZZ99");
        ASSERT_TRUE(popup()) << c.name;
        EXPECT_TRUE(inErrorState()) << c.name;
        EXPECT_EQ(popup()->codeTextField()->text(), "ZZ99") << c.name;
        EXPECT_FALSE(ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error) << c.name;
        EXPECT_FALSE(ProgressHud::isVisible()) << c.name;
        EXPECT_EQ(codeEvents(), (std::vector<std::pair<QString, QString>>{{"zz99", "invalid"}})) << c.name;

        // A second bad submit leaves the error as it is: no hiding and showing again.
        int shownOrHidden = 0;
        // Counts the label's show and hide events and returns false, so the label still receives
        // them.
        struct Counter : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ++*count;
                return false;
            }
        } filter;
        filter.count = &shownOrHidden;
        popup()->errorMessageLabel()->installEventFilter(&filter);
        // The space makes the popup refuse the code without a lookup. submit() sets the text from
        // code, which must not clear the error either, or the count would rise above 0.
        submit("ZZ 99");
        EXPECT_TRUE(inErrorState());
        EXPECT_EQ(shownOrHidden, 0) << c.name;
        // The filter lives only for this turn of the loop, while the popup and its label go on to
        // the next.
        popup()->errorMessageLabel()->removeEventFilter(&filter);

        // A real key press, because it is the learner's editing that clears the error. It also
        // gives the next failure a popup without an error to start from.
        QTest::keyClick(popup()->codeTextField(), Qt::Key_Backspace);
        EXPECT_FALSE(inErrorState()) << "editing clears the error";
        EXPECT_EQ(popup()->imageName(), "ic-graphic-activity-code");
        popup()->codeTextField()->setText("ZZ99");
    }
    EXPECT_TRUE(completions.isEmpty());
}

TEST_F(ActivityCodePopup, ClosingNeverCallsTheCompletionNorDoesALateReply) {
    // A refused code first, to show that closing from the error state completes nothing either.
    submit("A-1");
    ASSERT_TRUE(inErrorState());
    popup()->closeButton()->click();
    settle();
    EXPECT_FALSE(popup());

    // The answer is held until the popup has gone.
    open();
    // Sent in two pieces, of which the second is held, so the request is under way while the popup
    // closes.
    service.script("GET", "/api/v1/activities/LATE1/",
                   FakeReply::inChunks("application/json", {"{\"id\": \"LATE1\", ", "\"name\": \"Late\", \"steps\": [{\"order\": 1}]}"}));
    popup()->codeTextField()->setText("LATE1");
    // Return in the field starts the lookup just as the OK button does. submit() can't be used
    // here, as it would wait for the answer that is being held.
    QTest::keyClick(popup()->codeTextField(), Qt::Key_Return);
    // The popup may close only after the request has arrived; closing earlier would not test a
    // late reply.
    spinUntil([&] {
        settle();
        return service.count("GET", "/api/v1/activities/LATE1/") == 1;
    });
    EXPECT_TRUE(ProgressHud::isVisible());
    popup()->closeButton()->click();
    settle();
    EXPECT_FALSE(popup());
    while (service.continueHeld()) settle();
    // Lets the manager finish with the completed reply, so that a wrong completion or event would
    // have happened before the checks below.
    waitForLoad();
    EXPECT_TRUE(completions.isEmpty());
    EXPECT_TRUE(analytics.events.empty()) << "nothing is reported for a closed popup";
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(ActivityCodePopup, LearnMoreOpensTheSupportSitesArticleOnlyWhenOneIsConfigured) {
    AttributedLabel* label = popup()->learnMoreLabel();
    // Clicks 4 from the left edge at half height, which falls on the text; the whole label is one
    // link.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_EQ(links.opened.first(), QUrl("https://help.kuldar.test" + PopupActivityCodeViewController::helpArticlePath));

    popup()->closeButton()->click();
    settle();
    // Changed while no popup is open, so the next one is built without a support site. The text
    // stays, but it carries no link.
    useSupportSite({});
    open();
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->learnMoreLabel()->text(), "Learn More");
    EXPECT_TRUE(popup()->learnMoreLabel()->links().isEmpty());
    QTest::mouseClick(popup()->learnMoreLabel(), Qt::LeftButton, {}, QPoint(4, popup()->learnMoreLabel()->height() / 2));
    // Still the one link from the first click, so the second click opened nothing.
    EXPECT_EQ(links.opened.size(), 1);
}

TEST_F(ActivityCodePopup, TheActivityCodeViewFramesTheCode) {
    // Made on its own, without a parent, so the pointer here owns it.
    std::unique_ptr<ActivityCodeView> view(BaseXibView::make<ActivityCodeView>());
    ASSERT_TRUE(view->boxView() && view->titleLabel() && view->codeTextView());
    EXPECT_EQ(view->titleLabel()->text(), "Activity Code:");
    const ViewLayer& box = ViewLayer::of(view->boxView());
    EXPECT_EQ(box.cornerRadius(), 8);
    EXPECT_EQ(box.borderWidth(), 1);
    EXPECT_EQ(box.borderColor(), QColor(TrovColor::quevGray()));
    view->codeTextView()->setPlainText("KQ101");
    // The code can be filled in by the program, as done just above, but not edited by the user.
    EXPECT_TRUE(view->codeTextView()->isReadOnly());
    Nib::removeNib("ActivityCodeView");
}

}  // namespace
}  // namespace kuldar::test
