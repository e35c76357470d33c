// The worked example of docs/app-platform.md: one screen of the application, registered, pushed
// onto the application's stack, reporting its page, presenting a card, observing a notification,
// awaiting an HTTP future, and tested offscreen. Keep the two in step.
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include "app/analytics/Analytics.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

using namespace kuldar;

namespace {

const QString loginChangedNotification = QStringLiteral("LoginChangedNotification");

// --- The screen -----------------------------------------------------------------------------
class ProgramListScreen : public AppViewController {
public:
    // The client is borrowed: the screen keeps the bare pointer, so the client must outlive every
    // screen made with it. The label stays empty until the first answer arrives.
    ProgramListScreen(HttpClient* http, QUrl listUrl) : http_(http), listUrl_(std::move(listUrl)) {
        setTitle(localized("Programs"));
        summary_ = new QLabel(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(summary_, 0, Qt::AlignCenter);
        filter_ = BarButtonItem::text(localized("Filter"), [this] { showFilter(); });
        navigationItem()->setRightItems({filter_});
    }

    QLabel* summary() const { return summary_; }
    BarButtonItem* filterItem() const { return filter_; }

    // The stack reports it each time the screen comes on top.
    std::optional<QString> analyticsScreenTitle() const override { return Analytics::word(&PageName::myPrograms); }

protected:
    // The observer is added here and not in viewWillAppear, which runs at each appearance:
    // observers would pile up there and one login change would send several requests.
    void viewDidLoad() override {
        AppViewController::viewDidLoad();  // the themed back button
        setupNavigationBar(*this);
        // Removed with the screen: the screen is the observer's context.
        NotificationCenter::defaultCenter().addObserver(loginChangedNotification, this,
                                                        [this](const Notification&) { reload(); });
    }
    // Loads at each appearance, so the list is also fetched again when the user comes back to it
    // from another screen.
    void viewWillAppear(bool animated) override {
        AppViewController::viewWillAppear(animated);  // shows the bar
        reload();
    }

private:
    // Returns before the answer is there. The label keeps its previous text until one of the two
    // continuations replaces it with the count or the error's message.
    void reload() {
        HttpRequest request;
        request.url = listUrl_;
        // Continuations bound to `this` never run once the screen is gone.
        http_->send(request)
            .then(this,
                  [this](const HttpResponse& response) {
                      // {"programs": [1, 2, 3]} gives 3. An object without such an array counts as
                      // 0, because toArray() then returns an empty array.
                      const int count = static_cast<int>(HttpClient::json(response)["programs"].toArray().size());
                      summary_->setText(localizedFormat("%d programs", {count}));
                  })
            .onFailed(this, [this](const Error& error) { summary_->setText(error.message()); });
    }

    // Needs the screen to be on a navigation stack, since the popover points to a widget of that
    // stack's bar. The first right widget is the Filter button, the only right item set.
    void showFilter() {
        ViewController* card = SceneRegistry::shared().instantiate("Programs", "ProgramFilter");
        // Style, size and source are set before present(), which needs them to place the popover.
        card->setModalPresentationStyle(PresentationStyle::Popover);
        card->setPreferredContentSize({260, 180});
        card->setPopoverSource(navigationController()->navigationBar()->rightWidgets().value(0));
        present(card, true);
    }

    HttpClient* http_;
    QUrl listUrl_;
    QLabel* summary_;
    BarButtonItem* filter_;
};

// --- Its registration, made once at start-up by its subsystem ------------------------------------
void registerProgramScenes(SceneRegistry& registry, HttpClient* http, const QUrl& listUrl) {
    // The lambda copies the URL and the pointer, so the caller's URL may go away, but the client
    // itself must live as long as the registration. Each instantiation makes a new screen.
    registry.registerScene("Programs", "ProgramList", [=] { return new ProgramListScreen(http, listUrl); });
    // "ProgramFilter" is left to a later subsystem: until then it comes out as a PlaceholderScreen.
}

// --- Its test -------------------------------------------------------------------------------
class WorkedExample : public kuldar::test::ScreensFixture {
protected:
    // The order counts: the route exists before the server listens, and the port is known only
    // after that, so the scene's URL is built last.
    void SetUp() override {
        ScreensFixture::SetUp();
        server.route("/programs", [this] {
            // Counting the requests lets the test tell the reload from the first load, as both
            // give the same text.
            ++requests;
            return QHttpServerResponse(QJsonObject{{"programs", QJsonArray{1, 2, 3}}});
        });
        // Without a port argument the system picks a free one, so runs side by side do not
        // collide.
        const quint16 port = server.listen(QHostAddress::LocalHost);
        registerProgramScenes(SceneRegistry::shared(), &http, QUrl(QString("http://127.0.0.1:%1/programs").arg(port)));
        show(new NavigationController(new PlaceholderScreen("Home", "")), {1024, 768});
    }
    void TearDown() override {
        // The registered factory holds a pointer to the fixture's client, so it is dropped before
        // the client is destroyed.
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }

    QHttpServer server;
    HttpClient http;
    int requests = 0;
};

TEST_F(WorkedExample, ListIsPushedLoadsPresentsItsFilterAndReloadsOnLogin) {
    // The cast is unchecked and relies on SetUp having shown a NavigationController as the root.
    auto* navigation = static_cast<NavigationController*>(window->rootViewController());
    auto* list = SceneRegistry::shared().instantiateAs<ProgramListScreen>("Programs", "ProgramList");
    ASSERT_NE(list, nullptr);
    navigation->pushViewController(list, true);
    // Animations finish at once in this fixture, so the view is already reported when the push
    // returns, without waiting for the server.
    EXPECT_EQ(takeScreenViews(), QStringList{"Page my programs Viewed"});
    // The answer comes through the event loop, which has to run meanwhile. The check after it
    // states the expected text again, so that a wait that ended without it fails and shows the
    // actual text.
    kuldar::test::spinUntil([&] { return list->summary()->text() == "3 programs"; });
    EXPECT_EQ(list->summary()->text(), "3 programs");

    list->filterItem()->trigger();
    ASSERT_NE(list->presentedViewController(), nullptr);
    // Nothing registered "ProgramFilter", so the registry supplied a placeholder and the popover
    // can be shown all the same.
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(list->presentedViewController()), nullptr);

    const QImage image = kuldar::test::screenshot(*window, "worked-example");
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {300, 5}), TrovColor::quevStudentLightBlue()))
        << "the standard bar";

    // Posted while the popover is still open: the list goes on observing when something is
    // presented over it. The first request came from its appearance, this one makes the second.
    NotificationCenter::defaultCenter().post(loginChangedNotification);
    kuldar::test::spinUntil([&] { return requests == 2; });
    EXPECT_EQ(requests, 2);
}

}  // namespace
