#pragma once

#include "app/drive/DrivingViewControllerDelegate.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/bars/NavSectionMainType.h"
#include "app/ui/screens/DeepLinkTarget.h"
#include "app/ui/screens/HeaderActionDelegate.h"
#include "app/ui/screens/KDRQRCodeReaderDelegate.h"
#include "app/ui/screens/NavContainerDelegate.h"
#include "app/account/profile/ProfileDetailsDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/shell/settings/SettingsViewControllerDelegate.h"
#include "app/ui/screens/NavContainerLinks.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButtonInfo.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

#include <optional>

class QToolButton;

namespace kuldar {

class FirmwareOverlay;
class FirmwareUpdateScreen;
class MessageModel;
class ReviewPrompt;
class ReviewView;

// The application's main screen once the user is past sign-in: the main section bar, the
// sub-section bar (only for sections that have sub-sections) and the core area holding the
// chosen section's screen. Which sections exist and what they open follow who is signed in.
// The bars arrive through the scene's embed segues, main bar first; preparing the sub bar opens
// the default section.
//
// Around the sections (NavContainerTopBar.cpp): the top bar with the robot connection button
// showing the battery, the profile, 3D models, leave-class and settings items; sign-in, sign-out,
// leaving a class and an expired sign-in; announcements; the camera permission before the QR
// reader; the firmware update screen. What arrives from outside (NavContainerImports.cpp): deep
// links, opened program files, scanned codes, activity codes and a new server environment.
class NavContainerViewController : public AppViewController,
                                   public NavContainerDelegate,
                                   public SettingsViewControllerDelegate,
                                   public NavContainerLinks,
                                   public ProfileDetailsDelegate,
                                   public HeaderActionDelegate,
                                   public KDRQRCodeReaderDelegate,
                                   public DrivingViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("NewMain");
    static inline const QString settingsSegue = QStringLiteral("settingsSegue");
    static inline const QString connectionSegue = QStringLiteral("Connection");
    static inline const QString robotOptionsSegue = QStringLiteral("robotOptions");
    static inline const QString qrCodeReaderSegue = QStringLiteral("KDRQRCodeReader");
    static inline const QString activityDetailsSegue = QStringLiteral("navContainerActivityDetails");
    static inline const QString programDetailsSegue = QStringLiteral("navContainerProgramDetails");
    static inline const QString unwindToChooseLoginSegue = QStringLiteral("unwindToChooseLoginSegue");
    // A teacher's Classes section, a scene of the activities storyboard.
    static inline const QString classesScene = QStringLiteral("TeacherClasses");
    // The room between neighbouring bar items on the tablet idiom.
    static constexpr int barItemSpacing = 15;
    // The main section bar's column on the tablet idiom.
    static constexpr int mainSectionNavWidth = 120;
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
    FirmwareUpdateScreen* firmwareUpdateViewController() const;
    PopupViewController* popup() const { return popup_; }
    // The review prompt at the foot of the sections while it is shown.
    ReviewView* reviewView() const;

    BarButtonItem* leaveClassButton() const { return leaveClassButton_; }
    BarButtonItem* profileButton() const { return profileButton_; }
    BarButtonItem* threeDModelButton() const { return threeDModelButton_; }
    QToolButton* connectButton() const { return connectButton_; }
    BarButtonItem* settingsButton() const { return settingsButton_; }
    // The connection button's picture for a robot battery state (0 charging ... 6 unknown).
    static QString batteryImageName(int batteryState);

    static std::optional<QString> classCode();
    static NavSectionLoginType loginType();
    bool prefersHomeIndicatorAutoHidden() const { return true; }

    // The section tables.
    QList<NavButtonInfo> mainSectionButtons(NavSectionLoginType loginType);
    QList<NavButtonInfo> subSectionButtons(NavSectionMainType mainType);
    NavButtonInfo driveButtonInfo();

    void showSubSections(NavSectionMainType mainType);
    // Teachers and parents: Activities and Programs bring their own tabs and no sub-section bar,
    // so a jump to a sub-section brings that tab to the front.
    static bool sectionsHaveTabs(NavSectionLoginType loginType);
    static QString pageSceneFor(NavButtonId subId);
    void showCoreSection(ViewController* screen);
    // 0: shared by the teacher, 1: by classmates.
    void showStudentPrograms(int type);

    void jumpToSection(int mainId, int subId) override;
    void pressedQRButton(const QVariant& sender) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // The top bar's actions and what the container hears while it is on screen.
    void pressedConnect();
    void pressedLeaveClass();
    void toggleConnectionHelp();
    void toggleLogin();
    void batteryUpdated(const QVariantMap& userInfo);
    void robotChanged();
    void didExpireAuthentication();
    // The camera permission, then the QR-code reader.
    void checkCameraAuthorization();
    // DrivingViewControllerDelegate: back to portrait where the container wants it.
    void drivingViewControllerDidDismiss(DrivingViewController* screen) override;

    // ProfileDetailsDelegate
    void signInTapped() override;
    void signOutTapped() override;
    void didDeleteAccount() override;

    // What arrives from outside: a pending deep link first, then a program file.
    void checkImport() override;
    void checkDeepLink() override;
    void scannedQRCode() override;
    void didTapAtActivityCodeButton() override;
    void didTapAtQRButton() override;
    void willChangeTargetPlatform() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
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
    void openStoryboardSection(const QString& storyboard, const QString& title, const QString& comment);
    void openActivitiesSubSections();
    void openProgramsSubSections();
    void openActivitiesStoryboard();
    void openProgramsStoryboard();
    void openClassActivities();
    void openStudentMyPrograms();
    void openTeacherPrograms();
    void openClassmatesPrograms();
    void openClasses();
    void showChildrenWebsitePopup();
    void openDrivingScreen();
    void prepareDrawer(DrawerNavigationController* drawer, const QString& identifier, const QVariant& sender);

    void setupTopBar();
    void makeBarItems();
    void setBatteryImage(int batteryState);
    void showRobotName();
    void registerFirmwareCallbacks();
    void observeExpiredAuthentication();
    void observeWhileVisible();
    void stopObservingWhileVisible();
    void loadAnnouncements();
    void showAnnouncement(const std::shared_ptr<MessageModel>& message);
    void leaveClass();
    void finishExpiredAuthentication();
    void signOutAndUnwind();
    void showCameraAlert();
    void closePresentedScreens();
    void openDeepLinkTarget(const DeepLinkTarget& target);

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
    std::optional<NotificationCenter::Token> expiredObserver_;
    QList<NotificationCenter::Token> visibleObservers_;
    QMetaObject::Connection activeObserver_;
    QPointer<BarButtonItem> leaveClassButton_;
    QPointer<BarButtonItem> profileButton_;
    QPointer<BarButtonItem> threeDModelButton_;
    QPointer<BarButtonItem> settingsButton_;
    QToolButton* connectButton_ = nullptr;
    FirmwareOverlay* firmwareOverlay_;
    ReviewPrompt* reviewPrompt_;
    QPointer<PopupViewController> popup_;
};

}  // namespace kuldar
