// The screens the main navigation opens, registered as the application registers them: every
// section of every role and every segue of the container opens its real screen, none of the
// stand-ins a scene that nobody registered comes out as.
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/WebEngineTest.h"

#include "app/drive/DrivingViewController.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/shell/ApplicationSubsystems.h"
#include "app/shell/navigation/MainViewController.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/platform/NavigationItem.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/Storyboard.h"

#include <gtest/gtest.h>

#include <memory>

namespace kuldar::test {
namespace {

class RoleUser : public SignedInUserSource {
public:
    std::optional<QString> currentClassCode() const override { return classCode; }
    std::optional<SignedInUser> currentUser() const override { return user; }

    std::optional<QString> classCode;
    std::optional<SignedInUser> user;
};

struct Role {
    const char* name;
    std::optional<SignedInUser> user;
    std::optional<QString> classCode;
};

// The screen, or one it holds (a stack's screens, a tabbed section's pages), that stands in for a
// screen nobody registered.
bool isStandIn(const ViewController* screen) {
    if (!screen || qobject_cast<const PlaceholderScreen*>(screen)) return true;
    if (const auto* stack = qobject_cast<const UINavigationController*>(screen))
        for (const ViewController* inside : stack->viewControllers())
            if (isStandIn(inside)) return true;
    for (const ViewController* child : screen->childViewControllers())
        if (isStandIn(child)) return true;
    return false;
}

QString nameOf(const ViewController* screen) { return screen ? QString::fromLatin1(screen->metaObject()->className()) : QString(); }

class ApplicationSubsystemsTest : public ScreensFixture {
protected:
    // The sections' screens may bring up web pages.
    static void SetUpTestSuite() { useWebEngineOffscreen(); }
    void SetUp() override {
        ScreensFixture::SetUp();
        ApplicationSubsystems::registerAll(SceneRegistry::shared());
        SignedInUserSource::install(&signedIn);
    }
    void TearDown() override {
        window.reset();
        settle();
        SignedInUserSource::install(nullptr);
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }

    NavContainerViewController* openContainer(const Role& role) {
        signedIn.user = role.user;
        signedIn.classCode = role.classCode;
        auto* container = SceneRegistry::shared().instantiateAs<NavContainerViewController>(
            Storyboard::mainName, NavContainerViewController::sceneIdentifier);
        show(container, {1280, 800});
        return container;
    }

    // Presses every button of the bar and checks what it opened; the sub-section bar's buttons of
    // each main section too.
    void pressEach(NavContainerViewController* container, SectionNavViewController* bar, const QString& where) {
        for (qsizetype at = 0; at < bar->navButtons().size(); ++at) {
            NavButton* button = bar->navButtons().at(at);
            const QString name = where + QLatin1Char('/') + button->info().name.value_or(QString());
            bar->handlePress(button);
            settle();
            if (ViewController* presented = container->presentedViewController()) {
                EXPECT_FALSE(isStandIn(presented)) << qPrintable(name) << " presents " << qPrintable(nameOf(presented));
                container->dismiss(false);
                settle();
                continue;
            }
            EXPECT_FALSE(isStandIn(container->coreSectionViewController()))
                << qPrintable(name) << " shows " << qPrintable(nameOf(container->coreSectionViewController()));
            if (bar == container->mainSectionNavViewController())
                pressEach(container, container->subSectionNavViewController(), name);
        }
    }

    RoleUser signedIn;
};

const Role roles[] = {
    {"guest", std::nullopt, std::nullopt},
    {"learner", SignedInUser{true, false, false}, std::nullopt},
    {"teacher", SignedInUser{false, true, false}, std::nullopt},
    {"parent", SignedInUser{false, true, true}, std::nullopt},
    {"class-code learner", std::nullopt, QStringLiteral("ABC123")},
};

// A screen a shown section makes by name (a row, a page) comes from a registered scene too: the
// registry warns of any it had to stand in for.
TEST_F(ApplicationSubsystemsTest, EverySectionOfEveryRoleOpensItsRealScreen) {
    const MessageCapture warnings(QtWarningMsg);
    for (const Role& role : roles) {
        NavContainerViewController* container = openContainer(role);
        ASSERT_TRUE(container) << role.name;
        EXPECT_FALSE(isStandIn(container->coreSectionViewController())) << role.name << " lands on a stand-in";
        pressEach(container, container->mainSectionNavViewController(), QString::fromLatin1(role.name));
        window.reset();
        settle();
    }
    EXPECT_EQ(warnings.count(QStringLiteral("is not built yet")) + warnings.count(QStringLiteral("has no initial scene")), 0)
        << qPrintable(warnings.messages().filter(QStringLiteral("built yet")).join(QLatin1Char('\n')));
}

// The tab form of the main screen holds the sections' screens of their scenes; its last tab only
// carries the Drive button.
TEST_F(ApplicationSubsystemsTest, TheMainTabScreenHoldsTheSectionsScreens) {
    std::unique_ptr<ViewController> main(SceneRegistry::shared().instantiateInitial(Storyboard::mainName));
    auto* tabs = qobject_cast<MainViewController*>(main.get());
    ASSERT_TRUE(tabs) << qPrintable(nameOf(main.get()));
    ASSERT_EQ(tabs->viewControllers().size(), 4);
    for (ViewController* tab : tabs->viewControllers().mid(0, 3)) {
        EXPECT_FALSE(tab->sceneIdentifier().isEmpty()) << qPrintable(tab->navigationItem()->title()) << " is made from its scene";
        EXPECT_FALSE(isStandIn(tab)) << qPrintable(tab->navigationItem()->title());
    }
}

// Every segue of every screen, the container's drawers among them, leads to a registered scene
// whose screen is the real one; Drive has no segue: the container makes the driving screen by
// its scene's name.
TEST_F(ApplicationSubsystemsTest, EverySegueAndTheDrivingSceneOpenRealScreens) {
    const SceneRegistry& registry = SceneRegistry::shared();
    int checked = 0;
    registry.forEachSegue([&](const QString& sourceStoryboard, const QString& source, const SegueTemplate& segue) {
        if (segue.kind == SegueKind::Unwind || (segue.kind == SegueKind::Custom && segue.destinationScene.isEmpty())) return;
        const QString where = sourceStoryboard + QLatin1Char('/') + source + QStringLiteral(" -> ") + segue.identifier;
        const QString storyboard = segue.destinationStoryboard.isEmpty() ? sourceStoryboard : segue.destinationStoryboard;
        const bool registered = segue.destinationScene.isEmpty() ? registry.hasInitialScene(storyboard)
                                                                 : registry.hasScene(storyboard, segue.destinationScene);
        if (!registered) {
            ADD_FAILURE() << qPrintable(where) << " leads to no registered screen";
            return;
        }
        ViewController* screen = segue.destinationScene.isEmpty() ? registry.instantiateInitial(storyboard)
                                                                   : registry.instantiate(storyboard, segue.destinationScene);
        EXPECT_FALSE(isStandIn(screen)) << qPrintable(where) << " opens " << qPrintable(nameOf(screen));
        delete screen;
        ++checked;
    });
    EXPECT_GT(checked, 0);
    bool drawers = true;
    for (const char* segue : {"profileSegue", "threeDSegue", "navContainerActivityDetails", "navContainerProgramDetails",
                              "KDRQRCodeReader", "robotOptions", "Connection", "settingsSegue"})
        drawers = drawers && registry.hasSegue(Storyboard::mainName, NavContainerViewController::sceneIdentifier, QString::fromLatin1(segue));
    EXPECT_TRUE(drawers) << "the container's drawers are among the segues checked";
    ViewController* driving = registry.instantiate(Storyboard::mainName, QStringLiteral("Driving"));
    EXPECT_TRUE(qobject_cast<DrivingViewController*>(driving)) << qPrintable(nameOf(driving));
    delete driving;
}

}  // namespace
}  // namespace kuldar::test
