#pragma once

#include "app/platform/NotificationCenter.h"
#include "app/shell/core/NavSectionLoginType.h"
#include "app/shell/core/NavSectionMainType.h"
#include "app/shell/navigation/NavContainerDelegate.h"
#include "app/shell/screens/AppViewController.h"
#include "app/shell/settings/SettingsViewControllerDelegate.h"
#include "app/shell/startup/NavContainerLinks.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButtonInfo.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace kuldar {

// The application's main screen once the user is past sign-in: the main section bar, the
// sub-section bar (only for sections that have sub-sections) and the core area holding the
// chosen section's screen. Which sections exist and what they open follow who is signed in.
// The bars arrive through the scene's embed segues, main bar first; preparing the sub bar opens
// the default section.
class NavContainerViewController : public AppViewController,
                                   public NavContainerDelegate,
                                   public SettingsViewControllerDelegate,
                                   public NavContainerLinks {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("NewMain");
    static inline const QString settingsSegue = QStringLiteral("settingsSegue");
    static inline const QString resizeNotification = QStringLiteral("ViewDidResizeNotification");
    // The width of the sub-section bar (a column on the tablet idiom) when the scene gives none.
    static constexpr double defaultSubSectionWidth = 290;

    explicit NavContainerViewController(QWidget* parent = nullptr);
    ~NavContainerViewController() override;

    QWidget* coreSectionContainerView() const { return coreSectionContainerView_; }
    LayoutConstraint* subSectionWidthConstraint() const { return subSectionWidthConstraint_; }
    LayoutConstraint* subSectionHeightConstraint() const { return subSectionHeightConstraint_; }
    // The first constraint given fixes the recorded size for the container's life.
    void setSubSectionWidthConstraint(LayoutConstraint* constraint);
    void setSubSectionHeightConstraint(LayoutConstraint* constraint);
    std::optional<double> subSectionWidth() const { return subSectionWidth_; }
    std::optional<double> subSectionHeight() const { return subSectionHeight_; }

    MainSectionNavViewController* mainSectionNavViewController() const { return mainSectionNav_; }
    SubSectionNavViewController* subSectionNavViewController() const { return subSectionNav_; }
    ViewController* coreSectionViewController() const { return coreSection_; }
    DrawerNavigationController* drawerNavViewController() const { return drawerNav_; }
    ViewController* drivingViewController() const { return driving_; }

    static std::optional<QString> classCode();
    static NavSectionLoginType loginType();
    bool prefersHomeIndicatorAutoHidden() const { return true; }

    // The section tables.
    QList<NavButtonInfo> mainSectionButtons(NavSectionLoginType loginType);
    QList<NavButtonInfo> subSectionButtons(NavSectionMainType mainType);
    NavButtonInfo driveButtonInfo();

    void showSubSections(NavSectionMainType mainType);
    void showCoreSection(ViewController* screen);
    // 0: shared by the teacher, 1: by classmates.
    void showStudentPrograms(int type);

    void jumpToSection(int mainId, int subId) override;
    void pressedQRButton(const QVariant& sender) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // Opening programs and links belongs to the programs library and the deep links; until they
    // land what waits stays where it is.
    void checkImport() override {}
    void checkDeepLink() override {}

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NavButtonInfo mainButton(const QString& title, const QString& comment, NavButtonId id, const QString& image,
                             std::function<void()> action);
    NavButtonInfo subButton(const QString& title, const QString& comment, NavButtonId id, const QString& storyboard,
                            const QString& scene);
    // The action runs only while the container is alive: buttons hold it weakly.
    std::function<void()> weakly(void (NavContainerViewController::*method)());

    void openSubSectionScreen(const QString& storyboard, const QString& scene);
    void wireAndShow(ViewController* screen);
    void wire(ViewController* screen);
    void openHome();
    void openWithSubSections(NavSectionMainType mainType, const QString& title, const QString& comment);
    void openStoryboardSection(NavSectionMainType mainType, const QString& storyboard, const QString& title,
                               const QString& comment);
    void openActivitiesSubSections();
    void openProgramsSubSections();
    void openActivitiesStoryboard();
    void openProgramsStoryboard();
    void openClassActivities();
    void openStudentMyPrograms();
    void openTeacherPrograms();
    void openClassmatesPrograms();
    void showWebsitePopup(NavSectionLoginType loginType);
    void openDrivingScreen();
    void prepareDrawer(DrawerNavigationController* drawer, const QString& identifier, const QVariant& sender);

    QWidget* coreSectionContainerView_;
    QPointer<LayoutConstraint> subSectionWidthConstraint_;
    QPointer<LayoutConstraint> subSectionHeightConstraint_;
    std::optional<double> subSectionWidth_;
    std::optional<double> subSectionHeight_;
    QPointer<MainSectionNavViewController> mainSectionNav_;
    QPointer<SubSectionNavViewController> subSectionNav_;
    QPointer<ViewController> coreSection_;
    QPointer<DrawerNavigationController> drawerNav_;
    QPointer<ViewController> driving_;
    std::optional<NotificationCenter::Token> communityObserver_;
};

}  // namespace kuldar
