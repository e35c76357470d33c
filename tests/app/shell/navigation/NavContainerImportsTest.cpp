/*
 * Tests what reaches the navigation container from outside its bars: deep links, a program file to
 * import, activity codes, a change of server environment and the student banner's header. A test
 * puts the pending item into mainServices or registers a fake screen, triggers the container,
 * settles, and reads the core section, the presented drawer or the recorded calls. The server
 * environment tests start with openInStack instead of openContainer, because they also check which
 * screen is left on top of the stack.
 */
#include "tests/app/shell/navigation/TopBarFixture.h"
#include "tests/support/RecordingUrlOpener.h"

#include "app/content/records/ProgramModel.h"
#include "app/ui/screens/MyProgramsScreen.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/shell/settings/SettingsViewController.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/shell/settings/TargetPlatformOptionsViewController.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

#include <QScopeGuard>

namespace kuldar {
namespace {

using test::FakeSection;
using test::TopBarFixture;
using Type = NavSectionLoginType;

// The user's programs screen that imports when told to.
class FakeMyPrograms : public test::FakeSection, public MyProgramsScreen {
public:
    FakeMyPrograms() : FakeSection(QStringLiteral("My Programs")) {}
    // Counts the requests instead of importing, so a test can tell one import from none or two.
    void performViewDidAppear() override { ++imports; }
    int imports = 0;
};

// The activity-code popup, answered by the test.
class FakeActivityCodePopup : public ActivityCodePopupScreen {
public:
    using ActivityCodePopupScreen::finishWithActivity;
};

// A class-code student screen with the banner's header.
class FakeStudentActivities : public test::FakeSection, public HeaderActionClient {
public:
    FakeStudentActivities() : FakeSection(QStringLiteral("Class Activities")) {}
    // Keeps the delegate so that a test can compare it with the container and call it as the
    // banner would.
    void setHeaderActionDelegate(HeaderActionDelegate* delegate) override { header = delegate; }
    HeaderActionDelegate* header = nullptr;
};

class NavContainerImportsTest : public TopBarFixture {
protected:
    // These scenes go in before openContainer, which supplies fakes just for the screens a test
    // has not registered itself.
    void SetUp() override {
        TopBarFixture::SetUp();
        SceneRegistry::shared().registerScene(Storyboard::programsName, QStringLiteral("MyPrograms"), [] { return new FakeMyPrograms; });
        SceneRegistry::shared().registerScene(ActivityCodePopupScreen::storyboardName, ActivityCodePopupScreen::sceneIdentifier,
                                              [] { return new FakeActivityCodePopup; });
    }
    // The text for a missing drawer keeps that case apart from an empty QVariant, which is a valid
    // content: an activity code that led to nothing still opens the drawer with it.
    QVariant presentedContent() const {
        auto* drawer = qobject_cast<DrawerNavigationController*>(container->presentedViewController());
        auto* fake = drawer ? qobject_cast<FakeSection*>(drawer->topViewController()) : nullptr;
        return fake ? fake->content() : QVariant(QStringLiteral("nothing presented"));
    }
    // Null stands both for no drawer and for a drawer without a program, so compare it with a
    // program that exists.
    std::shared_ptr<ContentModel> presentedProgram() const {
        auto* drawer = qobject_cast<DrawerNavigationController*>(container->presentedViewController());
        auto* fake = drawer ? qobject_cast<FakeSection*>(drawer->topViewController()) : nullptr;
        return fake ? fake->program() : nullptr;
    }
    // Null when another section is in the core area, which lets a test assert that My Programs is
    // up before it reads the count.
    FakeMyPrograms* myPrograms() const { return dynamic_cast<FakeMyPrograms*>(container->coreSectionViewController()); }
};

TEST_F(NavContainerImportsTest, WithNothingPendingAppearingChangesNothing) {
    openContainer();
    EXPECT_EQ(coreName(), "Home");
    container->checkImport();
    settle();
    EXPECT_EQ(coreName(), "Home");
    EXPECT_EQ(mainServices.deepLinkLoads, 0);
    EXPECT_FALSE(ProgressHud::isVisible());
}

// The link loads first; the Programs section opens at once; the link's drawer opens once loaded.
TEST_F(NavContainerImportsTest, APendingLinkLoadsFirstThenAProgramFileOpensPrograms) {
    for (Type type : {Type::Default, Type::ClassCode}) {
        const auto program = std::make_shared<ProgramModel>();
        // Link and program file are both pending before the container opens, and the test never
        // calls checkImport itself: the container has to find them on appearing.
        mainServices.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Program, QVariant::fromValue(program), {}};
        mainServices.programToImport = true;
        openContainer(type);
        EXPECT_EQ(mainServices.deepLinkLoads, 1);
        EXPECT_EQ(selectedIn(container->mainSectionNavViewController()), QStringList{"Programs"});
        EXPECT_EQ(presentedProgram(), program);
        EXPECT_FALSE(ProgressHud::isVisible());
        // The services outlive the window, so the count goes back to 0 by hand; otherwise the
        // class-code round would see 2 loads where it expects 1.
        mainServices.deepLinkLoads = 0;
        window.reset();
        settle();
    }
}

TEST_F(NavContainerImportsTest, AProgramFileWhileMyProgramsIsUpImportsWithoutChangingSection) {
    openContainer();
    container->jumpToSection(NavButtonId::programs, 0);
    settle();
    ASSERT_TRUE(myPrograms());
    mainServices.programToImport = true;
    // A QPointer to the section as it was before the import. Had the container replaced the
    // section, the comparison below would fail whether the old one was already deleted or still
    // alive.
    QPointer<ViewController> shown = container->coreSectionViewController();
    container->checkImport();
    settle();
    EXPECT_EQ(container->coreSectionViewController(), shown.data());
    // Exactly 1 also shows that opening the section by the jump did not count as an import.
    EXPECT_EQ(myPrograms()->imports, 1);
}

TEST_F(NavContainerImportsTest, ALinkClosesTheDrivingScreenAndDrawersBeforeLoading) {
    openContainer();
    container->jumpToSection(container->driveButtonInfo().identifier.rawValue(), 0);
    settle();
    ASSERT_NE(presentedName(), "");
    mainServices.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Activity, QVariant(QStringLiteral("activity 3")), {}};
    mainServices.deepLinkError = Error("DeepLink", 1, "That activity is gone.");
    container->scannedQRCode();
    // Checked before settle on purpose: the driving screen has to be closed by the time
    // scannedQRCode returns, while the result of the load, here an error, shows up only after
    // settle.
    EXPECT_EQ(presentedName(), "");
    EXPECT_EQ(mainServices.canvasExits, 1);
    settle();
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "That activity is gone.");

    // The same link again, this time without the error, shows that a failed load does not block
    // the next one.
    mainServices.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Activity, QVariant(QStringLiteral("activity 3")), {}};
    mainServices.deepLinkError.reset();
    container->checkDeepLink();
    settle();
    EXPECT_EQ(presentedName(), "Activity Details");
    EXPECT_EQ(presentedContent(), QVariant(QStringLiteral("activity 3")));
}

// Mended: a link's web address leaves only for the product's secure pages, after the warning.
TEST_F(NavContainerImportsTest, ALinksWebAddressLeavesOnlyForTheProductsSecurePages) {
    test::InstalledUrlOpener opener;
    opener.setsUnsetSites = true;
    openContainer();
    struct Row {
        QString url;
        bool warned;
    };
    // Only the first row has both the https scheme and the product's host. The second differs from
    // it in the scheme alone, the third in the host, and the fourth uses the app's own scheme;
    // these three must bring up no warning.
    for (const Row& row : {Row{"https://www.kuldar.invalid/remixes/12", true}, Row{"http://www.kuldar.invalid/remixes/12", false},
                           Row{"https://elsewhere.invalid/", false}, Row{"kuldar-quev://program/1", false}}) {
        mainServices.deepLink = DeepLinkTarget{DeepLinkTarget::Kind::Url, {}, QUrl(row.url)};
        container->checkDeepLink();
        settle();
        GenericAlertViewController* warning = shownAlert();
        EXPECT_EQ(warning != nullptr, row.warned) << row.url.toStdString();
        // Confirming the warning is what lets the address out, and it also clears the alert before
        // the next row looks for one.
        if (warning) {
            warning->primaryButtonTapped();
            settle();
        }
    }
    // Comparing the whole list proves that the one allowed address was opened once and that
    // nothing else was.
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl("https://www.kuldar.invalid/remixes/12")});
}

TEST_F(NavContainerImportsTest, AnActivityCodeOpensTheActivityDetailsWithWhateverItLedTo) {
    openContainer(Type::ClassCode);
    // The empty result is a case of its own: the details drawer must open for it too, with empty
    // content.
    for (const QVariant& result : {QVariant(QStringLiteral("activity 9")), QVariant()}) {
        container->didTapAtActivityCodeButton();
        settle();
        auto* popup = dynamic_cast<FakeActivityCodePopup*>(container->presentedViewController());
        ASSERT_TRUE(popup);
        popup->finishWithActivity(result);
        settle();
        EXPECT_EQ(presentedName(), "Activity Details");
        EXPECT_EQ(presentedContent(), result);
        // The drawer is closed so that the second round finds its own popup presented and not the
        // first round's details.
        closeAllPresentedViewControllers(*container);
        settle();
    }
}

TEST_F(NavContainerImportsTest, AnotherServerEnvironmentSignsOutThenSwitchesEverythingInOrder) {
    openInStack();
    ASSERT_TRUE(container->performSegue(NavContainerViewController::settingsSegue));
    settle();
    // Cleared once the settings are open, so the list below holds just the calls made by the
    // switch.
    services.calls.clear();
    container->willChangeTargetPlatform();
    settle();
    // Polling calls are taken out wherever they fall, which leaves the order of the others to
    // compare exactly.
    services.calls.removeAll("polling off");
    // The logout comes before the new configuration is set, and the filters and the request
    // manager are set up after the download.
    EXPECT_EQ(services.calls, QStringList({"logout", "config " + TargetPlatformHelper::currentTargetPlatformConfig(), "downloadConfig",
                                           "filters 0", "initializeFilters", "setupRequestManager"}));
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

// Chosen in the settings' picker, the change closes the settings with the picker: nothing stays
// over the sign-in choice.
TEST_F(NavContainerImportsTest, AnotherServerEnvironmentClosesTheSettingsOverTheSignInChoice) {
    TargetPlatformHelper::setChoiceListed(true);
    // The listed flag is static, so it outlives the test; the guard puts it back even when an
    // ASSERT returns early.
    const auto unlisted = qScopeGuard([] { TargetPlatformHelper::setChoiceListed(false); });
    openInStack();
    ASSERT_TRUE(container->performSegue(NavContainerViewController::settingsSegue));
    settle();
    DrawerNavigationController* drawer = container->drawerNavViewController();
    auto* settings = drawer ? qobject_cast<SettingsViewController*>(drawer->topViewController()) : nullptr;
    ASSERT_TRUE(settings);
    // The row is looked up in the current item list, so the test does not depend on where the item
    // stands among the settings.
    const int row = int(settings->itemSettings().indexOf(SettingsItem::targetPlatform));
    auto* cell = qobject_cast<SettingOptionTableViewCell*>(settings->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(cell);
    settings->didTapAtOptionView(cell->optionContentView(), cell);
    // The picker is presented by the settings and not by the container, so two layers lie over the
    // sign-in choice and both have to go.
    auto* picker = qobject_cast<TargetPlatformOptionsViewController*>(settings->presentedViewController());
    ASSERT_TRUE(picker);
    picker->didSelectRowAtIndexPath(*picker->tableView(), {0, int(picker->targets().indexOf(TargetPlaformOption::prod))});
    settle();
    EXPECT_TRUE(services.calls.contains("logout"));
    // An empty list covers picker and settings together. Neither pointer may be used after the
    // settle above.
    EXPECT_TRUE(window->presentations().presentedControllers().isEmpty());
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

// The student home's banner reaches the container: its QR request goes through the camera check.
TEST_F(NavContainerImportsTest, TheStudentHeaderIsWiredToTheContainer) {
    SceneRegistry::shared().registerScene(Storyboard::collectionViewsName, QStringLiteral("StudentActivitiesNestedContent"),
                                          [] { return new FakeStudentActivities; });
    openContainer(Type::ClassCode);
    auto* home = dynamic_cast<FakeStudentActivities*>(container->coreSectionViewController());
    ASSERT_TRUE(home);
    // The cast gives both sides the delegate's type, so the delegate part of the container is
    // compared with the stored pointer.
    ASSERT_EQ(home->header, static_cast<HeaderActionDelegate*>(container.data()));
    home->header->didTapAtQRButton();
    settle();
    EXPECT_EQ(presentedName(), "QR Code Reader");
}

}  // namespace
}  // namespace kuldar
