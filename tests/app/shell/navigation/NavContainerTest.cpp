/*
 * Tests the container's own navigation: the bars and landing section of each login type, jumps by
 * main and sub identifier, and the drawers, popups and driving screen that open over a section.
 * Three tables drive the parameterised suites for logins, activity flags and jumps; the other
 * tests walk through a sequence of steps. The usual course is to set the idiom, configuration or
 * scenes, open the container, act, settle so that queued work runs, and then read the core screen,
 * the selected buttons and the sub bar's size. Tests that open several containers drop the window
 * between them.
 */
#include "tests/app/shell/navigation/NavContainerFixture.h"
#include "tests/support/Screenshot.h"

#include "app/account/profile/ProfileDetailsViewController.h"
#include "app/account/profile/ProfileScenes.h"
#include "app/content/records/ProgramModel.h"
#include "app/drive/DrivingViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/shell/settings/SettingsViewController.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {
namespace {

using test::FakeSection;
using test::NavContainerFixture;
using Type = NavSectionLoginType;

// What one login type must show on one idiom. The entries of images match those of mainNames by
// position, each written as the unselected name, a slash and the selected name. An empty
// bottomRight or subBar means a bar without buttons.
struct LoginCase {
    NavSectionLoginType type;
    InterfaceIdiom idiom;
    QStringList mainNames;
    QStringList images;
    QStringList bottomRight;
    QString landsOn;
    QStringList subBar;
};

class NavContainerLoginTest : public NavContainerFixture, public ::testing::WithParamInterface<LoginCase> {};

// Each login type's main bar (the Drive button last off the tablet idiom, alone at the foot on
// it) and the section it lands on.
TEST_P(NavContainerLoginTest, BuildsTheBarsAndOpensTheDefaultSection) {
    const LoginCase& expected = GetParam();
    // Set before the container opens, because the idiom decides where the Drive button goes when
    // the bars are built.
    Device::setIdiomForTesting(expected.idiom);
    NavContainerViewController* nav = openContainer(expected.type);
    ASSERT_TRUE(nav);
    MainSectionNavViewController* mainBar = nav->mainSectionNavViewController();
    ASSERT_TRUE(mainBar);
    ASSERT_TRUE(nav->subSectionNavViewController());
    // The main list has to be set: value() throws on an unset one and the test fails. The list at
    // the foot may be unset, as on the phone idiom, so it is read with value_or further down.
    EXPECT_EQ(namesOf(mainBar->topLeftButtons().value()), expected.mainNames);
    QStringList images;
    // A missing image name becomes an empty string. Drive on the phone idiom has no selected image
    // and so gives "driveUnselected/", with nothing after the slash.
    for (const NavButtonInfo& info : mainBar->topLeftButtons().value())
        images.append(info.unselectedImageName.value_or(QString()) + "/" + info.selectedImageName.value_or(QString()));
    EXPECT_EQ(images, expected.images);
    EXPECT_EQ(namesOf(mainBar->bottomRightButtons().value_or(QList<NavButtonInfo>{})), expected.bottomRight);
    EXPECT_EQ(coreName(), expected.landsOn);
    EXPECT_EQ(subBarNames(), expected.subBar);
    // The landing section belongs to the first main button for each login type in the table,
    // whether that is Home or, for a class code, Activities.
    EXPECT_EQ(selectedIn(mainBar), QStringList{expected.mainNames.first()});
    // Each button is built once, whatever the order in which the bar loads and gets its lists.
    EXPECT_EQ(mainBar->findChildren<NavButton*>().size(), expected.mainNames.size() + expected.bottomRight.size());
    // A collapsed sub bar takes no room at all.
    EXPECT_EQ(nav->subSectionWidthConstraint()->constant(), 0);
    // Both sizes have to be 0, since none of the landing sections in the table has sub-sections to
    // show.
    EXPECT_EQ(nav->subSectionHeightConstraint()->constant(), 0);
    // Opening the container and its default section together counts as one screen view.
    EXPECT_EQ(takeScreenViews().count(), 1);
}

// These lists are initialised from top to bottom and some copy from earlier ones, so a list must
// stay below those it uses.
const QStringList guestImages{"homeUnselected/homeSelected", "activitiesUnselected/activitiesSelected",
                              "programmingUnselected/programmingSelected"};
// Teachers and parents share these images; their fourth button differs only in its name, Classes
// or Children.
const QStringList instructorImages = guestImages + QStringList{"classesUnselected/classesSelected"};
const QStringList classImages{"activitiesUnselected/activitiesSelected", "classMyProgramUnselected/classMyProgramSelected",
                              "classTeacherUnselected/classTeacherSelected", "classStudentsUnselected/classStudentsSelected"};
const QStringList guestNames{"Home", "Activities", "Programs"};
const QStringList classNames{"Activities", "Programs", "Resources", "Classmates"};

// Moving Drive keeps the number of buttons the same. A guest has 3 main buttons and 1 at the foot
// on the tablet idiom, and 4 and 0 on the phone; a class code has 4 and 1, then 5 and 0. A
// signed-in student gets exactly the guest's bars.
INSTANTIATE_TEST_SUITE_P(
    LoginTypes, NavContainerLoginTest,
    ::testing::Values(
        LoginCase{Type::Default, InterfaceIdiom::Pad, guestNames, guestImages, {"Drive"}, "Home", {}},
        LoginCase{Type::Student, InterfaceIdiom::Pad, guestNames, guestImages, {"Drive"}, "Home", {}},
        LoginCase{Type::Teacher, InterfaceIdiom::Pad, guestNames + QStringList{"Classes"}, instructorImages, {"Drive"}, "Home", {}},
        LoginCase{Type::Parent, InterfaceIdiom::Pad, guestNames + QStringList{"Children"}, instructorImages, {"Drive"}, "Home", {}},
        LoginCase{Type::ClassCode, InterfaceIdiom::Pad, classNames, classImages, {"Drive"}, "Class Activities", {}},
        LoginCase{Type::Default, InterfaceIdiom::Phone, guestNames + QStringList{"Drive"}, guestImages + QStringList{"driveUnselected/"}, {},
                  "Home", {}},
        LoginCase{Type::ClassCode, InterfaceIdiom::Phone, classNames + QStringList{"Drive"}, classImages + QStringList{"driveUnselected/"},
                  {}, "Class Activities", {}}));

TEST_F(NavContainerFixture, MainButtonsCarryTheirIdentifiersAndSelectability) {
    NavContainerViewController* nav = openContainer(Type::Teacher);
    QList<int> ids;
    QList<bool> selectable;
    for (const NavButtonInfo& info : nav->mainSectionButtons(Type::Teacher)) {
        ids.append(info.identifier.rawValue());
        selectable.append(info.selectable);
        EXPECT_EQ(info.navButtonLevel, NavButtonLevel::mainNav);
    }
    // The identifiers are not unique: the fourth button, Classes, carries 1 just as Home does. A
    // jump by identifier cannot tell the two apart, which is why the Classes test further down
    // presses the button itself.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 1}));
    EXPECT_EQ(selectable, (QList<bool>{true, true, true, true}));
    selectable.clear();
    for (const NavButtonInfo& info : nav->mainSectionButtons(Type::Parent)) selectable.append(info.selectable);
    // Children is the one main button here that cannot be selected: pressing it opens a popup, and
    // the highlight has to stay on the section behind it.
    EXPECT_EQ(selectable, (QList<bool>{true, true, true, false}));
    // Drive opens a screen over the current section instead of replacing it, so it is not
    // selectable and has neither a highlight colour nor a selected image.
    const NavButtonInfo drive = nav->driveButtonInfo();
    EXPECT_EQ(drive.identifier.rawValue(), 4);
    EXPECT_FALSE(drive.selectable);
    EXPECT_FALSE(drive.highlightColor.has_value());
    EXPECT_FALSE(drive.selectedImageName.has_value());
}

// The first two flags are stored as user preferences and the third is written to the managed file.
// The names are the expected Activities buttons in bar order.
struct SubCase {
    bool noDataMode;
    bool disableCommunityInNoData;
    bool managedCommunity;
    QStringList names;
};

class NavContainerSubSectionTest : public NavContainerFixture, public ::testing::WithParamInterface<SubCase> {};

TEST_P(NavContainerSubSectionTest, ActivitiesFollowTheFlags) {
    const SubCase& expected = GetParam();
    // Flags and file are in place before the container opens, so the bar is built from the row's
    // values and not from the defaults.
    UserDefaultHelper::setBool(expected.noDataMode, UserDefaultKey::enableNoUserDataMode);
    UserDefaultHelper::setBool(expected.disableCommunityInNoData, UserDefaultKey::disableCommunityActivitiesTabInNoDataMode);
    writeManagedFile(expected.managedCommunity ? R"({"Community Activities Tab": true})" : R"({"Community Activities Tab": false})");
    NavContainerViewController* nav = openContainer();
    EXPECT_EQ(namesOf(nav->subSectionButtons(NavSectionMainType::Activities)), expected.names);
    for (const NavButtonInfo& info : nav->subSectionButtons(NavSectionMainType::Activities))
        EXPECT_EQ(info.navButtonLevel, NavButtonLevel::subNav);
}

// Outside the no-data mode the managed flag alone decides about Community: the second and third
// rows differ in the disable flag and have the same buttons. In that mode Corvane goes, and the
// disable flag decides instead. The fourth row shows Community although the managed flag is off,
// and the fifth hides it although the flag is on.
INSTANTIATE_TEST_SUITE_P(
    Flags, NavContainerSubSectionTest,
    ::testing::Values(SubCase{false, false, false, {"Workbook", "Kuldar", "Corvane"}},
                      SubCase{false, false, true, {"Workbook", "Kuldar", "Community", "Corvane"}},
                      SubCase{false, true, true, {"Workbook", "Kuldar", "Community", "Corvane"}},
                      SubCase{true, false, false, {"Workbook", "Kuldar", "Community"}},
                      SubCase{true, true, true, {"Workbook", "Kuldar"}}));

TEST_F(NavContainerFixture, OtherSectionsHaveTheirSubSectionsOrNone) {
    NavContainerViewController* nav = openContainer();
    EXPECT_EQ(namesOf(nav->subSectionButtons(NavSectionMainType::Programs)), (QStringList{"My Programs", "Kuldar Programs"}));
    // These sections answer with an empty list, which leaves the sub bar with nothing to show.
    for (NavSectionMainType type : {NavSectionMainType::Closed, NavSectionMainType::Home, NavSectionMainType::Classes})
        EXPECT_TRUE(nav->subSectionButtons(type).isEmpty());
}

TEST_F(NavContainerFixture, PressingASectionWithSubSectionsOpensItsFirst) {
    NavContainerViewController* nav = openContainer();
    // Main identifier 3 is Programs. No sub-section carries 0, so the jump falls back to the first
    // one, My Programs.
    nav->jumpToSection(3, 0);
    settle();
    EXPECT_EQ(coreName(), "My Programs");
    EXPECT_EQ(subBarNames(), (QStringList{"My Programs", "Kuldar Programs"}));
    EXPECT_EQ(selectedIn(nav->subSectionNavViewController()), QStringList{"My Programs"});
    EXPECT_EQ(selectedIn(nav->mainSectionNavViewController()), QStringList{"Programs"});
    // The constraint goes from 0 to the default width when the bar opens. The check of the real
    // width after it proves that the layout followed the constraint.
    EXPECT_EQ(nav->subSectionWidthConstraint()->constant(), NavContainerViewController::defaultSubSectionWidth);
    EXPECT_GT(nav->subSectionNavViewController()->width(), 0);
}

// A section with tabs of its own: which page a jump to a sub-section brought to the front.
class TabbedSection : public test::FakeSection, public PagedSectionClient {
public:
    explicit TabbedSection(const QString& name) : FakeSection(name) {}
    // Notes each scene it is asked for, in order, and reports success. An empty list therefore
    // means that the jump asked for no tab.
    bool showPageForScene(const QString& scene) override {
        shown << scene;
        return true;
    }
    QStringList shown;
};

// A teacher's (and a parent's) Activities and Programs are the storyboards' tabbed screens with
// the sub-section bar collapsed beside them: one navigation. A jump to a sub-section brings its
// tab to the front.
TEST_F(NavContainerFixture, TeachersOpenTheStoryboardsTabbedScreensWithoutTheSubSectionBar) {
    writeManagedFile(R"({"Community Activities Tab": false})");
    SceneRegistry& registry = SceneRegistry::shared();
    // Each storyboard gets one tabbed scene, named after the storyboard and made its initial
    // scene. The lambda copies the name, since it runs long after the loop variable is gone.
    for (const QString& storyboard : {Storyboard::activitiesName, Storyboard::programsName}) {
        registry.registerScene(storyboard, storyboard, [storyboard] { return new TabbedSection(storyboard); });
        registry.setInitialScene(storyboard, storyboard);
    }
    for (Type type : {Type::Teacher, Type::Parent}) {
        NavContainerViewController* nav = openContainer(type);
        struct Jump {
            int mainId;
            int subId;
            QString core;
            QStringList shown;
        };
        // Sub identifier 0 opens the section without asking for a tab. The next jump stays in
        // Activities and asks for one. After the visit to Programs, the last row lists
        // KuldarActivities alone: Activities is a new screen by then, not the one that had noted
        // PremiumActivities.
        for (const Jump& jump : {Jump{2, 0, "Activities", {}}, Jump{2, 10, "Activities", {"PremiumActivities"}},
                                 Jump{3, 12, "Programs", {"KuldarPrograms"}}, Jump{2, 8, "Activities", {"KuldarActivities"}}}) {
            nav->jumpToSection(jump.mainId, jump.subId);
            settle();
            EXPECT_EQ(coreName(), jump.core);
            auto* section = dynamic_cast<TabbedSection*>(nav->coreSectionViewController());
            ASSERT_TRUE(section);
            EXPECT_EQ(section->shown, jump.shown);
            EXPECT_EQ(selectedIn(nav->mainSectionNavViewController()), QStringList{jump.core});
            // The sub bar must have neither buttons nor width, although the same sections open it
            // for a guest.
            EXPECT_EQ(subBarNames(), QStringList{});
            EXPECT_EQ(nav->subSectionWidthConstraint()->constant(), 0);
            EXPECT_EQ(nav->subSectionNavViewController()->width(), 0);
        }
        window.reset();
        settle();
    }
}

// The two identifiers passed to jumpToSection and the expected result. An empty subSelected means
// that no button of the sub bar is selected.
struct JumpCase {
    int mainId;
    int subId;
    bool managedCommunity;
    QString core;
    QString mainSelected;
    QString subSelected;
};

class NavContainerJumpTest : public NavContainerFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(NavContainerJumpTest, OpensTheSectionThenTheSubSection) {
    const JumpCase& expected = GetParam();
    // Written before the container opens, because the Community button, and with it identifier 9,
    // exists only when the flag is on.
    writeManagedFile(expected.managedCommunity ? R"({"Community Activities Tab": true})" : R"({"Community Activities Tab": false})");
    NavContainerViewController* nav = openContainer();
    nav->jumpToSection(expected.mainId, expected.subId);
    settle();
    EXPECT_EQ(coreName(), expected.core);
    EXPECT_EQ(selectedIn(nav->mainSectionNavViewController()), QStringList{expected.mainSelected});
    const QStringList sub = selectedIn(nav->subSectionNavViewController());
    // An empty name has to become an empty list: a list holding one empty string would never equal
    // the result for a bar without a selection.
    EXPECT_EQ(sub, expected.subSelected.isEmpty() ? QStringList{} : QStringList{expected.subSelected});
}

// The two rows with sub identifier 9 show the effect of the flag. With Community off no button
// carries 9 and the jump ends at the first sub-section, Workbook; with it on the same jump opens
// Community.
INSTANTIATE_TEST_SUITE_P(Jumps, NavContainerJumpTest,
                         ::testing::Values(JumpCase{2, 7, false, "Workbook", "Activities", "Workbook"},
                                           JumpCase{2, 8, false, "Kuldar", "Activities", "Kuldar"},
                                           JumpCase{3, 12, false, "Kuldar Programs", "Programs", "Kuldar Programs"},
                                           JumpCase{2, 9, false, "Workbook", "Activities", "Workbook"},
                                           JumpCase{2, 9, true, "Community", "Activities", "Community"},
                                           // A sub identifier of another section opens only the main one.
                                           JumpCase{2, 11, false, "Workbook", "Activities", "Workbook"},
                                           JumpCase{2, 40, false, "Workbook", "Activities", "Workbook"},
                                           // No button carries it: nothing changes.
                                           JumpCase{5, 0, false, "Home", "Home", ""},
                                           JumpCase{99, 7, false, "Home", "Home", ""}));

TEST_F(NavContainerFixture, DriveOpensTheDrivingScreenOnBothIdioms) {
    for (InterfaceIdiom idiom : {InterfaceIdiom::Pad, InterfaceIdiom::Phone}) {
        Device::setIdiomForTesting(idiom);
        NavContainerViewController* nav = openContainer();
        // 4 is the raw identifier of the Drive button. On the tablet idiom that button sits at the
        // foot of the bar and on the phone in the main list, and the jump must find it in both
        // places.
        nav->jumpToSection(4, 0);
        settle();
        ASSERT_TRUE(nav->drivingViewController());
        auto* driving = qobject_cast<DrivingViewController*>(nav->drivingViewController());
        ASSERT_TRUE(driving);
        EXPECT_EQ(driving->drivingMode(), DrivingViewController::driveMode);
        // The driving screen is presented over the container and does not enter the core area,
        // which is why Home is still there below.
        EXPECT_EQ(nav->presentedViewController(), driving);
        // The section and its highlight stay.
        EXPECT_EQ(coreName(), "Home");
        EXPECT_EQ(selectedIn(nav->mainSectionNavViewController()), QStringList{"Home"});
        window.reset();
        settle();
    }
}

// A teacher's Classes is a section of its own; a parent's children are managed on the website,
// whose popup the Children button shows without leaving the section.
TEST_F(NavContainerFixture, ClassesOpenTheirSectionAndChildrenTheWebsitePopup) {
    NavContainerViewController* nav = openContainer(Type::Teacher);
    MainSectionNavViewController* bar = nav->mainSectionNavViewController();
    // Pressed by position, the fourth button, because Classes shares its identifier with Home and
    // a jump could not single it out.
    bar->handlePress(bar->navButtons().at(3));
    settle();
    EXPECT_EQ(coreName(), "Classes");
    EXPECT_EQ(selectedIn(bar), QStringList{"Classes"});
    EXPECT_EQ(nav->subSectionWidthConstraint()->constant(), 0);
    // Popups are looked for anywhere under the window. A teacher must get none, or the matching
    // check for the parent would prove nothing.
    EXPECT_TRUE(window->findChildren<PopupViewController*>().isEmpty());
    window.reset();
    settle();

    // Both pointers are fetched again: the first container and its bar went away with the window.
    nav = openContainer(Type::Parent);
    bar = nav->mainSectionNavViewController();
    bar->handlePress(bar->navButtons().at(3));
    settle();
    EXPECT_EQ(coreName(), "Home");
    EXPECT_EQ(selectedIn(bar), QStringList{"Home"});
    EXPECT_FALSE(window->findChildren<PopupViewController*>().isEmpty());
}

TEST_F(NavContainerFixture, ACommunityChangeWhileHomeIsShownOpensTheActivitiesSubSections) {
    // Starts with the tab off, so that the later switch to on is a real change and adds a button.
    writeManagedFile(R"({"Community Activities Tab": false})");
    NavContainerViewController* nav = openContainer();
    nav->jumpToSection(3, 0);  // the sub bar has been displayed once
    nav->jumpToSection(1, 0);
    settle();
    ASSERT_EQ(coreName(), "Home");
    writeManagedFile(R"({"Community Activities Tab": true})");
    // The container learns of the change through this notification, so it is posted after the new
    // settings are loaded; posted earlier, the sub bar would be rebuilt from the old flag.
    NotificationCenter::defaultCenter().post(communityActivitiesTabConfigChanged);
    settle();
    EXPECT_EQ(subBarNames(), (QStringList{"Workbook", "Kuldar", "Community", "Corvane"}));
    EXPECT_EQ(coreName(), "Workbook");
    // Only the sub bar and the core screen change. The main bar's highlight stays where the user
    // left it, on Home.
    EXPECT_EQ(selectedIn(nav->mainSectionNavViewController()), QStringList{"Home"});
    EXPECT_EQ(nav->subSectionWidthConstraint()->constant(), NavContainerViewController::defaultSubSectionWidth);
}

TEST_F(NavContainerFixture, TheCommunityObserverWaitsForTheSubBarToBeDisplayed) {
    openContainer();
    // The same notification as in the test above, but no section with sub-sections was opened
    // before it. The sub bar has never been displayed, so Home must stay.
    NotificationCenter::defaultCenter().post(communityActivitiesTabConfigChanged);
    settle();
    EXPECT_EQ(coreName(), "Home");
}

TEST_F(NavContainerFixture, TheFirstConstraintFixesTheRecordedSize) {
    NavContainerViewController* nav = openContainer();
    QWidget holder;
    // A second width constraint of 42 must not replace the size taken from the first, and a null
    // height constraint must not erase the recorded height. The sub bar's constants drop to 0 when
    // it collapses, so they cannot serve as the record.
    nav->setSubSectionWidthConstraint(new LayoutConstraint(&holder, 42, [](double) {}));
    nav->setSubSectionHeightConstraint(nullptr);
    EXPECT_EQ(nav->subSectionWidth(), NavContainerViewController::defaultSubSectionWidth);
    EXPECT_TRUE(nav->subSectionHeight().has_value());
}

TEST_F(NavContainerFixture, ReplacingTheCoreScreenReportsOneScreenView) {
    NavContainerViewController* nav = openContainer();
    // Throws away the screen view reported on opening, so that the count at the end covers the
    // jump alone.
    takeScreenViews();
    QPointer<ViewController> home = nav->coreSectionViewController();
    nav->jumpToSection(2, 0);
    settle();
    // Objects released with deleteLater live until this event is delivered. Sending it by hand
    // makes sure the old Home is gone before its QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(home);
    // Looks at direct children only, so it counts the screens placed in the core area: the old one
    // must have left when the new one came.
    EXPECT_EQ(nav->coreSectionContainerView()->findChildren<FakeSection*>(Qt::FindDirectChildrenOnly).size(), 1);
    // The jump opens Activities and its first sub-section, Workbook, and still has to report a
    // single view.
    EXPECT_EQ(takeScreenViews().size(), 1);
}

TEST_F(NavContainerFixture, AnUnregisteredSceneShowsThePlaceholder) {
    signedIn.signIn(Type::Default);
    SceneRegistry& registry = SceneRegistry::shared();
    registry.clear();
    SectionNavScenes::registerScenes(registry);
    NavContainerScenes::registerScenes(registry);
    // Only the bars and the container: Home's scene is gone.
    registry.clear();
    SectionNavScenes::registerScenes(registry);
    registry.registerScene(Storyboard::mainName, NavContainerViewController::sceneIdentifier,
                           [] { return new NavContainerViewController; });
    // The two embed segues bring the main and sub bars into the container, so that Home's scene is
    // what it lacks and not its bars.
    registry.addSegue(Storyboard::mainName, NavContainerViewController::sceneIdentifier,
                      SegueTemplate::embed("m", SectionNavScenes::mainSectionNav, "mainSectionNavContainer"));
    registry.addSegue(Storyboard::mainName, NavContainerViewController::sceneIdentifier,
                      SegueTemplate::embed("s", SectionNavScenes::subSectionNav, "subSectionNavContainer"));
    // Made directly and not through openContainer, which would register the fakes again. The
    // fixture's container pointer stays null as a result, so coreName() cannot be used in this
    // test.
    auto* nav = registry.instantiateAs<NavContainerViewController>(Storyboard::mainName, NavContainerViewController::sceneIdentifier);
    show(nav, {1000, 700});
    EXPECT_TRUE(qobject_cast<PlaceholderScreen*>(nav->coreSectionViewController()));
    nav->jumpToSection(4, 0);  // no driving screen registered: nothing presented
    settle();
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(NavContainerFixture, SegueesWireTheDrawers) {
    // The fixture does not register the profile scenes, and the last segue needs them.
    ProfileScenes::registerScenes(SceneRegistry::shared());
    NavContainerViewController* nav = openContainer();
    ASSERT_TRUE(nav->performSegue(NavContainerViewController::settingsSegue));
    settle();
    auto* settings = qobject_cast<SettingsViewController*>(nav->drawerNavViewController()->topViewController());
    ASSERT_TRUE(settings);
    // The container has to make itself the delegate while it performs the segue, or choices made
    // in the settings would not reach it.
    EXPECT_EQ(settings->delegate(), nav);
    // Each drawer is dismissed and settled before the next segue, so that
    // drawerNavViewController() returns the new drawer and not the previous one.
    nav->dismiss(false);
    settle();
    const auto program = std::make_shared<ProgramModel>();
    // The program travels as the segue's sender inside a QVariant. The drawer must end up with the
    // very same object, which the comparison of the shared pointers checks.
    ASSERT_TRUE(nav->performSegue(NavContainerViewController::programDetailsSegue, QVariant::fromValue(program)));
    settle();
    auto* details = qobject_cast<FakeSection*>(nav->drawerNavViewController()->topViewController());
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->isMyPrograms());
    EXPECT_EQ(details->program(), program);
    nav->dismiss(false);
    settle();
    ASSERT_TRUE(nav->performSegue(NavContainerViewController::activityDetailsSegue, QVariant(QStringLiteral("activity"))));
    settle();
    details = qobject_cast<FakeSection*>(nav->drawerNavViewController()->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->content().toString(), "activity");
    nav->dismiss(false);
    settle();
    ASSERT_TRUE(nav->performSegue("profileSegue"));
    settle();
    auto* profile = qobject_cast<ProfileDetailsViewController*>(nav->drawerNavViewController()->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->delegate(), nav);
}

TEST_F(NavContainerFixture, AResizePostsTheNotification) {
    NavContainerViewController* nav = openContainer();
    int posts = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(ViewDidResizeNotification, &observer,
                                                    [&posts](const Notification&) { ++posts; });
    window->resize(900, 700);
    settle();
    // At least one and not exactly one, since a single resize of the window may lay out the
    // container more than once.
    EXPECT_GE(posts, 1);
    (void)nav;
}

// Has no expectations of its own and just takes pictures: guest home without the sub bar, guest
// activities with it, then a class code and a teacher. Each login needs a new container, so the
// window is dropped in between.
TEST_F(NavContainerFixture, Screenshots) {
    NavContainerViewController* nav = openContainer(Type::Default, {1100, 760});
    test::screenshot(*window, "nav-container-guest-home");
    nav->jumpToSection(2, 8);
    settle();
    test::screenshot(*window, "nav-container-guest-activities");
    window.reset();
    settle();
    NavContainerViewController* student = openContainer(Type::ClassCode, {1100, 760});
    student->jumpToSection(3, 0);
    settle();
    test::screenshot(*window, "nav-container-class-code");
    window.reset();
    settle();
    openContainer(Type::Teacher, {1100, 760});
    test::screenshot(*window, "nav-container-teacher");
}

}  // namespace
}  // namespace kuldar
