// Sharing an activity from its details: one text item with the preview and download links, the
// mail subject, no Copy without a public page, and the report of the tap.
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/activities/detail/screen/ActivityItemProvider.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"

namespace kuldar::test {
namespace {

// Overrides the one step that would open the share menu and keeps the menu instead. The tap still
// runs through the details screen's own handler, so the actions, text and subject read from the
// kept menu are the ones that handler built.
class SharingDetailScreen : public ActivityDetailViewController {
public:
    void presentShareMenu(const std::shared_ptr<ShareMenu>& menu) override { menus.append(menu); }
    // Grows by one for each presentation, so a size of 1 after one tap also rules out a menu
    // presented twice.
    QList<std::shared_ptr<ShareMenu>> menus;
};

TEST(ActivityItemProvider, TextAndSubject) {
    // The two ids differ on purpose: the expected link ends in "pub-9", so a link built from "a-1"
    // would fail.
    const ActivityModelPtr shown = ActivityModel::fromJson(QJsonObject{{"id", "a-1"}, {"latest_public_id", "pub-9"}, {"name", "Maze Runner"}});
    const ActivityItemProvider item(shown, QStringLiteral("https://service.example/"), QStringLiteral("www.example.org"));
    const QString expected = QStringLiteral(
        "The \"Maze Runner\" Activity was shared with you: https://service.example/vorins/preview/pub-9\n\nDownload the app at "
        "https://www.example.org/d/");
    EXPECT_EQ(item.urlString(), expected);
    for (const ShareDestination destination : {ShareDestination::Mail, ShareDestination::Messaging}) {
        EXPECT_EQ(item.itemForActivity(destination).toString(), expected);
        EXPECT_EQ(item.subjectForActivity(destination), "Kuldar Quev: An Activity was shared with you");
    }
    EXPECT_EQ(item.placeholder().toString(), expected);
}

class ActivitySharingTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        ActivityDetailViewController::registerScenes(SceneRegistry::shared());
        // Comes after registerScenes so that the details identifier yields the recording subclass,
        // which is the type the test asks instantiateAs for.
        SceneRegistry::shared().registerScene(Storyboard::mainName, ActivityDetailViewController::sceneIdentifier,
                                              [] { return new SharingDetailScreen; });
        // Maps the keys used in code to the words that are reported. The test checks the mapped
        // words, such as "share_tapped" for "shareButtonTapped".
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"shareButtonTapped", "share_tapped"}}},
            {QStringLiteral("pageName"), QVariantMap{{"activityDetails", "activity_details"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"activityId", "activity_id"}, {"from", "from"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
    }
    void TearDown() override {
        // The window is a member and outlives TearDown, so its screen is taken out before the base
        // fixture goes.
        window.setRootViewController(nullptr);
        ActivityDetailFixture::TearDown();
    }
    Window window;
};

// Copy needs the activity's public page; e-mail is always offered; the tap is reported with
// the activity and the page.
TEST_F(ActivitySharingTest, ShareMenuAndReport) {
    for (const bool published : {true, false}) {
        SCOPED_TRACE(published);
        auto* screen = SceneRegistry::shared().instantiateAs<SharingDetailScreen>(Storyboard::mainName, ActivityDetailViewController::sceneIdentifier);
        // The second pass hands over a JSON null as the public id, which stands for an activity
        // without a public page.
        screen->setActivity(published ? activity() : activity({{"latest_public_id", QJsonValue()}}));
        window.setRootViewController(new NavigationController(screen));
        window.makeKeyAndVisible();
        settleAll();
        // Drops what was reported while the screen appeared, so the count of 1 below is the tap
        // alone.
        analytics.events.clear();
        screen->shareButtonTapped(nullptr);
        // Stops here on a wrong count, because the next lines index the first menu.
        ASSERT_EQ(screen->menus.size(), 1);
        const QList<ShareMenu::Action> actions = screen->menus[0]->actions();
        // Comparing with the flag checks both directions: Copy must be there when published and
        // absent when not.
        EXPECT_EQ(actions.contains(ShareMenu::Action::Copy), published);
        EXPECT_TRUE(actions.contains(ShareMenu::Action::Email));
        EXPECT_FALSE(actions.contains(ShareMenu::Action::SaveAs));
        EXPECT_TRUE(screen->menus[0]->text().startsWith("The \"Maze Runner\" Activity was shared with you: "));
        EXPECT_EQ(screen->menus[0]->subject(), "Kuldar Quev: An Activity was shared with you");
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, "share_tapped");
        EXPECT_EQ(analytics.events[0].properties.value("activity_id"), "act-7");
        EXPECT_EQ(analytics.events[0].properties.value("from"), "activity_details");
        window.setRootViewController(nullptr);
        settleAll();
    }
}

}  // namespace
}  // namespace kuldar::test
