/*
 * Registers a small storyboard in the shared scene registry and follows its segues through a real
 * window. A segue makes its destination by scene name, lets the source prepare it, and then
 * pushes, presents, embeds or runs a custom function; an unwind goes back to an earlier screen.
 * The fixture sets up the scenes, showList() puts the list on screen, and the tests then perform
 * segues by identifier. Animations finish at once, so results can be checked right after a call.
 */
#include "tests/app/platform/RecordingScreen.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/Window.h"

#include <QLabel>

using namespace kuldar;

namespace {

// A source screen that records what its segues prepared.
class ListScreen : public ViewController {
public:
    ListScreen() {
        auto* holder = new QWidget(this);
        // The embed segue finds its container by this object name, so it must match the name given
        // in its template.
        holder->setObjectName("header");
        // The action is looked up by name when another screen unwinds to this one; the segue's
        // source is then the screen being left.
        addUnwindAction("unwindToList", [this](Segue& segue) { unwoundFrom = segue.source()->sceneIdentifier(); });
    }
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        // Writes "segue:destination:sender", for example "showDetail:Detail:row 3". Without a
        // sender the last part is empty.
        prepared.append(segue.identifier() + ":" + segue.destination()->sceneIdentifier() + ":" + sender.toString());
    }
    QStringList prepared;
    QString unwoundFrom;
};

class DetailScreen : public ViewController {};

class Scenes : public kuldar::test::ScreenTest {
protected:
    // The registry is one shared object, so it is cleared first in case scenes were registered
    // before.
    void SetUp() override {
        ScreenTest::SetUp();
        registry.clear();
        registry.registerScene("Programs", "List", [] { return new ListScreen; });
        registry.registerScene("Programs", "Detail", [] { return new DetailScreen; });
        registry.setInitialScene("Programs", "List");
        registry.addSegue("Programs", "List", SegueTemplate::push("showDetail", "Detail"));
        registry.addSegue("Programs", "List", SegueTemplate::modal("openDetail", "Detail", PresentationStyle::Popover));
        registry.addSegue("Programs", "List", SegueTemplate::embed("embedHeader", "Detail", "header"));
        registry.addSegue("Programs", "Detail", SegueTemplate::unwind("back", "unwindToList"));
        // The list does not register an action of this name, yet the unwind must still close the
        // presented screen.
        registry.addSegue("Programs", "Detail", SegueTemplate::unwind("done", "defaultUnwind"));
        registry.addSegue("Programs", "Detail", SegueTemplate::custom("custom", "List", [this](Segue& segue) {
                              customDestination = segue.destination();
                          }));
    }
    // The custom segue's function holds a pointer to this fixture, so the registry must let go of
    // it before the fixture is destroyed.
    void TearDown() override {
        registry.clear();
        ScreenTest::TearDown();
    }

    ListScreen* showList() {
        auto* list = registry.instantiateAs<ListScreen>("Programs", "List");
        navigation = new UINavigationController(list);
        window.resize(800, 600);
        window.setRootViewController(navigation);
        window.show();
        return list;
    }

    SceneRegistry& registry = SceneRegistry::shared();
    Window window;
    UINavigationController* navigation = nullptr;
    ViewController* customDestination = nullptr;
};

TEST_F(Scenes, InstantiatesByIdentifierWithTypedAndInitialForms) {
    // A screen that has not been put into a container belongs to the caller, so a unique_ptr takes
    // it.
    std::unique_ptr<ViewController> initial(registry.instantiateInitial("Programs"));
    EXPECT_NE(dynamic_cast<ListScreen*>(initial.get()), nullptr);
    EXPECT_EQ(initial->storyboardName(), "Programs");
    EXPECT_EQ(initial->sceneIdentifier(), "List");
    std::unique_ptr<DetailScreen> detail(registry.instantiateAs<DetailScreen>("Programs", "Detail"));
    EXPECT_NE(detail, nullptr);
    // The scene exists but is of another type, so the typed form gives null and not a wrongly cast
    // screen.
    EXPECT_EQ(registry.instantiateAs<ListScreen>("Programs", "Detail"), nullptr);
}

TEST_F(Scenes, SceneNotBuiltYetComesOutAsAPlaceholder) {
    // This scene was not registered; instead of null, the caller gets a screen that shows the
    // scene's name.
    std::unique_ptr<ViewController> screen(registry.instantiate("Main", "NewMain"));
    auto* placeholder = dynamic_cast<PlaceholderScreen*>(screen.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->headingLabel()->text(), "NewMain");
    EXPECT_EQ(registry.instantiateAs<ListScreen>("Main", "NewMain"), nullptr);
}

TEST_F(Scenes, PushSeguePreparesThenPushes) {
    ListScreen* list = showList();
    EXPECT_TRUE(list->canPerformSegue("showDetail"));
    EXPECT_FALSE(list->canPerformSegue("noSuchSegue"));
    EXPECT_TRUE(list->performSegue("showDetail", "row 3"));
    // Looks for the entry and does not compare the whole list, because the embed segue was already
    // recorded when the list loaded.
    EXPECT_TRUE(list->prepared.contains("showDetail:Detail:row 3"));
    EXPECT_NE(dynamic_cast<DetailScreen*>(navigation->topViewController()), nullptr);
    EXPECT_FALSE(list->performSegue("noSuchSegue"));
}

TEST_F(Scenes, ModalSegueUsesTheTemplatesStyle) {
    ListScreen* list = showList();
    list->performSegue("openDetail");
    ASSERT_NE(list->presentedViewController(), nullptr);
    EXPECT_EQ(list->presentedViewController()->modalPresentationStyle(), PresentationStyle::Popover);
}

TEST_F(Scenes, EmbedSeguesRunWhenTheSourceLoads) {
    // No segue is performed by hand in this test; loading the list is what embeds the child.
    ListScreen* list = showList();
    ASSERT_EQ(list->childViewControllers().size(), 1);
    EXPECT_EQ(list->childViewControllers()[0]->parentWidget()->objectName(), "header");
    EXPECT_TRUE(list->prepared.contains("embedHeader:Detail:"));
}

TEST_F(Scenes, UnwindRunsTheTargetsActionAndGoesBackToIt) {
    ListScreen* list = showList();
    list->performSegue("showDetail");
    ViewController* detail = navigation->topViewController();
    // The detail screen names the action, the list further down the stack supplies it, and the
    // stack is then popped back to the list.
    detail->performSegue("back");
    EXPECT_EQ(list->unwoundFrom, "Detail");
    EXPECT_EQ(navigation->topViewController(), list);

    list->performSegue("openDetail");
    list->presentedViewController()->performSegue("done");
    EXPECT_EQ(list->presentedViewController(), nullptr);
}

// A screen inside a container presents from the container, yet the screen presented comes back
// to it.
TEST_F(Scenes, UnwindFromAPresentedScreenReachesTheListInsideThePresenter) {
    ListScreen* list = showList();
    list->performSegue("openDetail");
    ViewController* detail = list->presentedViewController();
    ASSERT_NE(detail, nullptr);
    // The list performed the segue, but its navigation controller is the presenter. The search for
    // the unwind action therefore has to look inside the presenter and not stop at it.
    EXPECT_EQ(detail->presentingViewController(), navigation);
    EXPECT_TRUE(registry.canUnwind(detail, "back"));
    detail->performSegue("back");
    EXPECT_EQ(list->unwoundFrom, "Detail");
    EXPECT_EQ(list->presentedViewController(), nullptr);
}

TEST_F(Scenes, CustomSegueHandsTheSegueToItsPerformFunction) {
    // The custom segue belongs to the Detail scene, so a detail screen has to be on top first.
    showList()->performSegue("showDetail");
    navigation->topViewController()->performSegue("custom");
    EXPECT_NE(dynamic_cast<ListScreen*>(customDestination), nullptr);
    // The custom function merely notes the destination and gives it no parent, so the test has to
    // delete it.
    delete customDestination;
}

}  // namespace
