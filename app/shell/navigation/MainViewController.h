#pragma once

#include "app/platform/NotificationCenter.h"
#include "app/ui/screens/DeepLinkTarget.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/alerts/ReviewDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace kuldar {

class FirmwareOverlay;
class FirmwareUpdateScreen;
class MessageModel;
class ReviewPrompt;
class ReviewView;

// The tab form of the main screen: a row of tabs at the bottom over the main content screens,
// the last of which opens the driving screen instead of being selected. It carries the duties of
// a main screen: pending deep links and program imports, the firmware update progress, the newest
// announcement, the driving screen, the sign-in flow and the connection help on request, and the
// review prompt with its feedback mail.
class MainViewController : public AppViewController, public ReviewDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Main");
    static inline const QString sceneIdentifier = QStringLiteral("MainViewController");
    static inline const QString connectionSegue = QStringLiteral("Connection");
    static inline const QString activityDetailsSegue = QStringLiteral("mainActivityDetails");
    static inline const QString programDetailsSegue = QStringLiteral("mainProgramDetails");
    static inline const QString loginStoryboardName = QStringLiteral("Login");
    static inline const QString loginNavigationScene = QStringLiteral("navLogin");

    explicit MainViewController(QWidget* parent = nullptr);
    ~MainViewController() override;

    // The tabs, in order, each titled by its screen's title. The screens become children.
    void setViewControllers(const QList<ViewController*>& screens);
    const QList<ViewController*>& viewControllers() const { return tabs_; }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    QWidget* tabBar() const { return tabBar_; }
    // The tab's button; what a click on it does goes through shouldSelectViewController.
    QAbstractButton* tabButton(int index) const;
    // False for the last tab, after asking for the driving screen; true for every other.
    bool shouldSelectViewController(ViewController* screen);

    void checkDeepLink();
    void closePresentedViewControllers();
    void toggleLogin();
    void toggleDrive();
    void toggleConnectionHelp();
    void tutorialGoToActivity();
    void showMessagePopup(const std::shared_ptr<MessageModel>& message);
    void deleteMessage(const std::shared_ptr<MessageModel>& message);

    void showReviewPrompt();
    void dismissReviewPrompt();
    ReviewView* reviewView() const;
    ViewController* drivingViewController() const { return drivingViewController_; }
    FirmwareUpdateScreen* firmwareUpdateViewController() const;

    // ReviewDelegate
    void reviewViewAcceptTapped() override;
    void reviewViewDeclineTapped() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void registerFirmwareCallbacks();
    void observeWhileVisible();
    void loadAnnouncements();
    void openDeepLinkTarget(const DeepLinkTarget& target);

    QStackedWidget* stack_;
    QWidget* tabBar_;
    QButtonGroup* tabButtons_;
    QList<ViewController*> tabs_;
    int selectedIndex_ = -1;
    QPointer<ViewController> drivingViewController_;
    FirmwareOverlay* firmwareOverlay_;
    ReviewPrompt* reviewPrompt_;
    QList<NotificationCenter::Token> visibleObservers_;
    NotificationCenter::Token exitCanvasObserver_{};
};

}  // namespace kuldar
