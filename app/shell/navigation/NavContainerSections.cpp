// The section tables of the main navigation container and what each section opens.
#include "app/shell/navigation/NavContainerViewController.h"

#include "app/drive/DrivingViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

namespace {

// Turns an empty translation into no name at all, so a button's name is either real text or
// absent.
std::optional<QString> translated(const QString& title, const QString& comment) {
    QString text = Macros::trovString(title, comment);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// These comments are shared by the section buttons and the navigation bar titles, so both ask
// trovString with the same pair of title and comment. Change them in one place only.
const QString homeComment = QStringLiteral("Home main navigation button");
const QString activitiesComment = QStringLiteral("Activities main navigation button");
const QString programsComment = QStringLiteral("Programs main navigation button");

}  // namespace

// Wraps a method as a button action that holds the container weakly. Buttons are copied into lists
// and may be kept elsewhere, so an action that runs after the container is gone does nothing.
std::function<void()> NavContainerViewController::weakly(void (NavContainerViewController::*method)()) {
    QPointer<NavContainerViewController> self(this);
    return [self, method] {
        if (self) (self.data()->*method)();
    };
}

// Builds a selectable main bar button. The image argument is a stem: "home" gives "homeUnselected"
// and "homeSelected", so both images must exist under those names.
NavButtonInfo NavContainerViewController::mainButton(const QString& title, const QString& comment, NavButtonId id,
                                                     const QString& image, std::function<void()> action) {
    NavButtonInfo info;
    info.name = translated(title, comment);
    info.identifier = id;
    info.unselectedImageName = image + QStringLiteral("Unselected");
    info.selectedImageName = image + QStringLiteral("Selected");
    // The colour follows the container's own loginType(), not the argument mainSectionButtons was
    // called with. Without a colour for that type, the button keeps its default.
    const std::optional<TrovColor> highlight = loginType().mainNavHighlightColor();
    if (highlight) info.highlightColor = highlight->toQColor();
    info.navButtonLevel = NavButtonLevel::mainNav;
    info.actionBlock = std::move(action);
    return info;
}

// Builds the main bar's buttons afresh on each call, in display order. The login type picks both
// the buttons and what they open. Default and Student get three, the other types four, and Drive
// is added off the iPad, so a student on a phone sees Home, Activities, Programs and Drive.
QList<NavButtonInfo> NavContainerViewController::mainSectionButtons(NavSectionLoginType loginType) {
    QList<NavButtonInfo> buttons;
    // A lambda rather than a ready button, because the class-code case has no Home and needn't
    // build one.
    const auto home = [this] {
        return mainButton(QStringLiteral("Home"), homeComment, NavButtonId::home, QStringLiteral("home"),
                          weakly(&NavContainerViewController::openHome));
    };
    switch (loginType) {
    case NavSectionLoginType::Default:
    case NavSectionLoginType::Student:
        // Activities and Programs open the sub-section bar here, whereas teachers and parents get
        // a storyboard with its own tabs. sectionsHaveTabs must agree with this split.
        buttons << home()
                << mainButton(QStringLiteral("Activities"), activitiesComment, NavButtonId::activities, QStringLiteral("activities"),
                              weakly(&NavContainerViewController::openActivitiesSubSections))
                << mainButton(QStringLiteral("Programs"), programsComment, NavButtonId::programs, QStringLiteral("programming"),
                              weakly(&NavContainerViewController::openProgramsSubSections));
        break;
    case NavSectionLoginType::Teacher:
    case NavSectionLoginType::Parent: {
        // A teacher's classes open as a section; a parent's children are managed on the website.
        NavButtonInfo classes =
            loginType == NavSectionLoginType::Parent
                ? mainButton(QStringLiteral("Children"), QStringLiteral("Child account management navigation button"),
                             NavButtonId::home, QStringLiteral("classes"), weakly(&NavContainerViewController::showChildrenWebsitePopup))
                : mainButton(QStringLiteral("Classes"), QStringLiteral("Class management navigation button"), NavButtonId::home,
                             QStringLiteral("classes"), weakly(&NavContainerViewController::openClasses));
        // The parent's button only raises a popup and leaves the current section in place, so it
        // must not take over the selection. The teacher's button opens a section and can be
        // selected.
        classes.selectable = loginType == NavSectionLoginType::Teacher;
        buttons << home()
                << mainButton(QStringLiteral("Activities"), activitiesComment, NavButtonId::activities, QStringLiteral("activities"),
                              weakly(&NavContainerViewController::openActivitiesStoryboard))
                << mainButton(QStringLiteral("Programs"), programsComment, NavButtonId::programs, QStringLiteral("programming"),
                              weakly(&NavContainerViewController::openProgramsStoryboard))
                << classes;
        break;
    }
    case NavSectionLoginType::ClassCode:
        // Class-code students get no Home. Their Activities and Programs buttons carry the usual
        // identifiers but open scenes of their own.
        buttons << mainButton(QStringLiteral("Activities"), activitiesComment, NavButtonId::activities, QStringLiteral("activities"),
                              weakly(&NavContainerViewController::openClassActivities))
                << mainButton(QStringLiteral("Programs"), programsComment, NavButtonId::programs, QStringLiteral("classMyProgram"),
                              weakly(&NavContainerViewController::openStudentMyPrograms))
                << mainButton(QStringLiteral("Resources"), QStringLiteral("Resources main navigation button"), NavButtonId::resources,
                              QStringLiteral("classTeacher"), weakly(&NavContainerViewController::openTeacherPrograms))
                << mainButton(QStringLiteral("Classmates"), QStringLiteral("Classmates main navigation button"), NavButtonId::classmates,
                              QStringLiteral("classStudents"), weakly(&NavContainerViewController::openClassmatesPrograms));
        break;
    }
    // Drive comes last for every login type and is left out on the iPad.
    if (!Macros::isIpad()) buttons << driveButtonInfo();
    return buttons;
}

// Drive presents a screen over the container instead of changing the section, so it is not
// selectable and needs neither a selected image nor a highlight colour.
NavButtonInfo NavContainerViewController::driveButtonInfo() {
    NavButtonInfo info;
    info.name = translated(QStringLiteral("Drive"), QStringLiteral("Drive main navigation button"));
    info.identifier = NavButtonId::drive;
    info.unselectedImageName = QStringLiteral("driveUnselected");
    info.selectable = false;
    info.navButtonLevel = NavButtonLevel::mainNav;
    info.actionBlock = weakly(&NavContainerViewController::openDrivingScreen);
    return info;
}

// Builds a sub-section button that opens the given scene of the given storyboard. Unlike
// mainButton it sets no images.
NavButtonInfo NavContainerViewController::subButton(const QString& title, const QString& comment, NavButtonId id,
                                                    const QString& storyboard, const QString& scene) {
    NavButtonInfo info;
    info.name = translated(title, comment);
    info.identifier = id;
    const std::optional<TrovColor> highlight = TrovColor::bottomLeftSubNavBarButtonSelectedColor();
    if (highlight) info.highlightColor = highlight->toQColor();
    info.navButtonLevel = NavButtonLevel::subNav;
    QPointer<NavContainerViewController> self(this);
    // weakly() only fits methods without arguments, so the weak check is written out here. The two
    // names are captured as copies, because the action runs long after this call has returned.
    info.actionBlock = [self, storyboard, scene] {
        if (self) self->openSubSectionScreen(storyboard, scene);
    };
    return info;
}

// Lists the sub bar's buttons for a main section, in display order. A type other than Activities
// or Programs gives an empty list.
QList<NavButtonInfo> NavContainerViewController::subSectionButtons(NavSectionMainType mainType) {
    const QString& activities = Storyboard::activitiesName;
    QList<NavButtonInfo> buttons;
    if (mainType == NavSectionMainType::Activities) {
        buttons << subButton(QStringLiteral("Workbook"), QStringLiteral("Workbook sub-navigation button"), NavButtonId::workbook,
                             activities, QStringLiteral("MyWorkbook"))
                << subButton(QStringLiteral("Kuldar"), QStringLiteral("Kuldar sub-navigation button"), NavButtonId::kuldarActivities,
                             activities, QStringLiteral("KuldarActivities"));
        // Built once up front, since two different settings below can each decide whether it is
        // added.
        const NavButtonInfo community =
            subButton(QStringLiteral("Community"), QStringLiteral("Community sub-navigation button"),
                      NavButtonId::communityActivities, activities, QStringLiteral("CommunityActivities"));
        // In no-user-data mode only the disabling default decides on Community, and Corvane is
        // left out. Otherwise the app configuration decides on Community and Corvane is always
        // added. So the mode with the tab disabled leaves two buttons, Workbook and Kuldar, while
        // the normal mode with the tab configured gives four.
        if (UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode)) {
            if (!UserDefaultHelper::boolValue(UserDefaultKey::disableCommunityActivitiesTabInNoDataMode)) buttons << community;
        } else {
            if (AppConfigManager::shared().boolValueFor(AppConfigType::CommunityActivitiesTab)) buttons << community;
            buttons << subButton(QStringLiteral("Corvane"), QStringLiteral("Corvane sub-navigation button"),
                                 NavButtonId::corvaneActivities, Storyboard::collectionViewsName, QStringLiteral("CRVNestedContent"));
        }
    } else if (mainType == NavSectionMainType::Programs) {
        buttons << subButton(QStringLiteral("My Programs"), QStringLiteral("My programs sub-navigation button"),
                             NavButtonId::myPrograms, Storyboard::programsName, QStringLiteral("MyPrograms"))
                << subButton(QStringLiteral("Kuldar Programs"), QStringLiteral("Kuldar programs sub-navigation button"),
                             NavButtonId::kuldarPrograms, Storyboard::programsName, QStringLiteral("KuldarPrograms"));
    }
    return buttons;
}

// True for the login types whose Activities and Programs open through openStoryboardSection, where
// the sub-section bar stays closed. Keep it in step with mainSectionButtons.
bool NavContainerViewController::sectionsHaveTabs(NavSectionLoginType loginType) {
    return loginType == NavSectionLoginType::Teacher || loginType == NavSectionLoginType::Parent;
}

// The page of a tabbed section that stands for a sub-section button; none for the others.
QString NavContainerViewController::pageSceneFor(NavButtonId subId) {
    // The page names match the scenes used in subSectionButtons, except for Corvane: its button
    // opens "CRVNestedContent", but its page in a tabbed section is "PremiumActivities".
    switch (subId) {
    case NavButtonId::workbook: return QStringLiteral("MyWorkbook");
    case NavButtonId::kuldarActivities: return QStringLiteral("KuldarActivities");
    case NavButtonId::communityActivities: return QStringLiteral("CommunityActivities");
    case NavButtonId::corvaneActivities: return QStringLiteral("PremiumActivities");
    case NavButtonId::myPrograms: return QStringLiteral("MyPrograms");
    case NavButtonId::kuldarPrograms: return QStringLiteral("KuldarPrograms");
    // An empty name tells the caller that no page stands for this button.
    default: return {};
    }
}

// Home has no sub-sections, so the bar is closed before its screen is shown. The title is set
// last, from the same text as the button.
void NavContainerViewController::openHome() {
    showSubSections(NavSectionMainType::Closed);
    wireAndShow(SceneRegistry::shared().instantiate(Storyboard::collectionViewsName, QStringLiteral("HomeNestedContent")));
    setNavigationBarTitle(*this, Macros::trovString(QStringLiteral("Home"), homeComment));
}

// Opens a section through the sub-section bar. No screen is created here: this only wires up
// whatever core section is present once the bar has been set to the new type.
void NavContainerViewController::openWithSubSections(NavSectionMainType mainType, const QString& title,
                                                     const QString& comment) {
    showSubSections(mainType);
    // There may be no core section at this point, and then only the bar and the title change.
    if (coreSection_) wire(coreSection_);
    setNavigationBarTitle(*this, Macros::trovString(title, comment));
}

// The section's own tabs are its one navigation: the sub-section bar stays collapsed beside it.
void NavContainerViewController::openStoryboardSection(const QString& storyboard, const QString& title, const QString& comment) {
    showSubSections(NavSectionMainType::Closed);
    // The storyboard's initial scene is used, so the caller names only the storyboard and not a
    // scene in it.
    wireAndShow(SceneRegistry::shared().instantiateInitial(storyboard));
    setNavigationBarTitle(*this, Macros::trovString(title, comment));
}

// The route for Default and Student logins; teachers and parents reach Activities through
// openActivitiesStoryboard.
void NavContainerViewController::openActivitiesSubSections() {
    openWithSubSections(NavSectionMainType::Activities, QStringLiteral("Activities"), activitiesComment);
}

void NavContainerViewController::openProgramsSubSections() {
    openWithSubSections(NavSectionMainType::Programs, QStringLiteral("Programs"), programsComment);
}

void NavContainerViewController::openActivitiesStoryboard() {
    openStoryboardSection(Storyboard::activitiesName, QStringLiteral("Activities"), activitiesComment);
}

// The route for teachers and parents, with the same title as openProgramsSubSections but the
// storyboard's own tabs in place of the sub-section bar.
void NavContainerViewController::openProgramsStoryboard() {
    openStoryboardSection(Storyboard::programsName, QStringLiteral("Programs"), programsComment);
}

// One of the class-code sections. Like the three after it, it closes the sub-section bar and sets
// no navigation title itself.
void NavContainerViewController::openClassActivities() {
    showSubSections(NavSectionMainType::Closed);
    wireAndShow(SceneRegistry::shared().instantiate(Storyboard::collectionViewsName, QStringLiteral("StudentActivitiesNestedContent")));
}

void NavContainerViewController::openStudentMyPrograms() {
    showSubSections(NavSectionMainType::Closed);
    wireAndShow(SceneRegistry::shared().instantiate(Storyboard::programsName, QStringLiteral("StudentMyPrograms")));
}

// Resources and Classmates share showStudentPrograms and differ only in the number passed: 0 here,
// 1 for Classmates.
void NavContainerViewController::openTeacherPrograms() {
    showSubSections(NavSectionMainType::Closed);
    showStudentPrograms(0);
}

void NavContainerViewController::openClassmatesPrograms() {
    showSubSections(NavSectionMainType::Closed);
    showStudentPrograms(1);
}

// Only the teacher's Classes button leads here; a parent's button in the same place opens the
// website popup instead.
void NavContainerViewController::openClasses() {
    showSubSections(NavSectionMainType::Closed);
    wireAndShow(SceneRegistry::shared().instantiate(Storyboard::activitiesName, classesScene));
    setNavigationBarTitle(*this, Macros::trovString(QStringLiteral("Classes"), QStringLiteral("Class management navigation button")));
}

// The current section, sub-section bar and title all stay as they are. If the factory gives no
// popup, the tap has no effect.
void NavContainerViewController::showChildrenWebsitePopup() {
    if (auto* popup = PopupFactory::classesWebsitePopup(NavSectionLoginType::Parent)) popup->showFromWindowAnimated(true);
}

// Creates the driving scene, checks its type and presents it over the window. The current section
// is not touched, which is why the Drive button can't be selected.
void NavContainerViewController::openDrivingScreen() {
    ViewController* screen = SceneRegistry::shared().instantiate(Storyboard::mainName, QStringLiteral("Driving"));
    // The cast gives null both for a scene of another type and for no scene at all, so one check
    // covers both.
    auto* driving = dynamic_cast<DrivingViewController*>(screen);
    if (!driving) {
        qWarning("The driving scene is not a driving screen; Drive opens nothing");
        // A screen of the wrong type is never shown or handed on, so it is deleted here. Deleting
        // null is harmless when no scene was created.
        delete screen;
        return;
    }
    driving_ = driving;
    // Mode and delegates are set before presenting, so the screen is fully set up by the time it
    // appears. The container fills both delegate arguments.
    driving->setDrivingMode(DrivingViewController::driveMode);
    driving->setDelegate(this, this);
    driving->presentInWindowBy(*this);
}

}  // namespace kuldar
