/*
 * Declares the screen object that stands between the details cards, the program screens and the
 * upload and assign popups. Content comes in through setActivity, setChallenge or
 * setDrawerContent; a data source turns it into cards, and cards, pickers and forms report back
 * through the delegate interfaces the class implements. The upload popups open by a named segue,
 * whose prepare step hands the destination its data and passes this object as its delegate. The
 * private members record what the screen owns, what it merely watches, and which asynchronous
 * answer is still wanted.
 */
#pragma once

#include "app/activities/detail/screen/ActivityDetailsDataSource.h"
#include "app/activities/detail/screen/ActivityDetailsDelegate.h"
#include "app/program/canvas/ActivityStepContainerViewController.h"
#include "app/activities/media/UploadSelected.h"
#include "app/activities/upload/UploadProgramViewControllerDelegate.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/browse/lists/ActivityDetailsScreen.h"
#include "app/activities/detail/screen/AssignActivityDelegate.h"
#include "app/platform/NotificationCenter.h"
#include "app/program/canvas/CanvasContainerViewControllerDelegate.h"
#include "app/ui/screens/DrawerContentReceiver.h"
#include "app/ui/popups/pickers/ImagePickerPresenterDelegate.h"
#include "link/platform/MainQueue.h"

#include <QFuture>
#include <QPointer>

class QToolButton;

namespace kuldar {

class ActivityDetailFooterView;
class ActivityModel;
struct CollectionChange;
class DrawerTransitioningDelegate;
class ImagePickerPresenting;
class ModalTransitioningDelegate;
class PHAssetInfo;
class PhotoCarouselPresenter;
class UploadYourWorkViewController;
class PopupViewControllerContainer;
class RefreshControl;
class SolidButton;

// One activity, or the learner's started activity, as its details cards with a fixed footer:
// the action button (to the steps beside the program screen; "Continue" / "Continue Activity"
// once started) and, for teachers, the assign button beside it. It follows the store: a started
// activity of this activity coming or going reloads it, a program attached to it shows at once.
// Pull to refresh reloads from the service. Main thread only.
class ActivityDetailViewController : public ContentDetailsViewController,
                                     public ActivityDetailsDelegate,
                                     public ActivityStepContainerViewControllerDelegate,
                                     public CanvasContainerViewControllerDelegate,
                                     public UploadProgramViewControllerDelegate,
                                     public ActivityDetailsScreen,
                                     public DrawerContentReceiver,
                                     public UploadSelected,
                                     public ImagePickerPresenterDelegate,
                                     public AssignActivityDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ActivityDetailViewController");
    static inline const QString navigationScene = QStringLiteral("ActivityDetailsNavigation");
    // Segues are matched by these strings: the work upload segues are registered and performed
    // through the same constants. Renaming one through its constant keeps both sides in step,
    // while a literal typed elsewhere would not follow.
    static inline const QString activityStepsSegue = QStringLiteral("activityStepsSegue");
    static inline const QString canvasSegue = QStringLiteral("canvas");
    static inline const QString supportedRobotsSegue = QStringLiteral("showActivitySupportedRobotsSegue");
    static inline const QString myProgramDetailsSegue = QStringLiteral("myProgramDetailsSegue");
    static inline const QString programDetailsSegue = QStringLiteral("programDetailsSegue");
    static inline const QString uploadWorkSegue = QStringLiteral("uploadWorkSegue");
    static inline const QString uploadMediaSegue = QStringLiteral("uploadMediaSegue");
    static inline const QString assignActivitySegue = QStringLiteral("assignActivity");
    static constexpr double actionButtonHeight = 44;
    static constexpr double assignButtonWidth = 150;
    static constexpr double assignLeadingSpacing = 10;
    static constexpr double footerSideInset = 16;
    static constexpr double shareButtonSide = 40;
    // How long the HUD of a sign-in change may wait for its reload.
    static constexpr int loginReloadTimeoutMs = 15000;

    explicit ActivityDetailViewController(QWidget* parent = nullptr);
    // Defined out of line because several unique_ptr members point to types that are only forward
    // declared here. An inline destructor would have to delete incomplete types and would not
    // compile.
    ~ActivityDetailViewController() override;

    // The opener's choice: an activity, or the learner's started activity.
    void setActivity(const std::shared_ptr<ActivityModel>& activity) override;
    void setChallenge(const std::shared_ptr<ChallengeModel>& challenge) override;
    // The main screens' details drawer hands either of them over.
    void setDrawerContent(const QVariant& content) override;
    // The reference is to the member itself, so it follows later changes of content. Copy the
    // shared_ptr when the activity must stay alive across a reload or an asynchronous call.
    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }
    // The started activity, looked up again when the held one was deleted from the store.
    std::shared_ptr<ChallengeModel> challenge();
    const std::optional<QString>& challengeId() const { return challengeId_; }

    // A borrowed pointer: the unique_ptr member owns the data source, so do not keep this pointer
    // beyond a point where the screen may build a new one.
    ActivityDetailsDataSource* activityDetailsDataSource() const { return activityDetailsDataSource_.get(); }
    // The four widget getters below return plain pointers that start out null, so code that can
    // run before the view is built has to test them.
    SolidButton* activityActionButton() const { return activityActionButton_; }
    SolidButton* assignButton() const { return assignButton_; }
    ActivityDetailFooterView* footerView() const { return footerView_; }
    RefreshControl* refreshControl() const { return refreshControl_; }
    bool isReloadingActivityAfterLogin() const { return isReloadingActivityAfterLogin_; }
    bool isCanvasOpened() const { return isCanvasOpened_; }
    DrawerTransitioningDelegate* drawerTransitioningDelegate() const { return drawerTransitioningDelegate_.get(); }
    PopupViewControllerContainer* uploadPopup() const;
    bool isUploadingLinkedProgram() const { return isUploadingLinkedProgram_; }

    QFuture<void> reloadActivityShowSpinner(bool pulled);
    void refreshData();
    void applyChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    void setupDataSourceFooter();
    void updateFooterButtonConstraints();
    void activityActionButtonTapped();
    void closeButtonTapped();
    void loginChanged();

    // Overrides of the base.
    void setupDataSource() override;
    std::optional<QString> analyticsScreenTitle() const override;
    double footerHeightOffset() const override;
    // Serves as a gate: a caller such as uploadYourWorkTappedFromSender stops when this returns
    // false.
    bool userIsLoggedInFromSender(QObject* sender) override;
    void shareButtonTapped(QObject* sender) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

    // ActivityDetailsDelegate
    void robotAreaTapped() override;
    void contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) override;
    void contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath& indexPath) override;
    // Reached from the cancel button in the last section. The data source shows that button only
    // for a challenge that is self-assigned or whose identifier still equals its local id.
    void didTapDeleteChallengeButtonFromSender(QObject* sender) override;
    // The data source calls this after matching both parts of a tapped link against the activity's
    // standards, so the standard it passes is not null.
    void showLearningStandardDetails(const std::shared_ptr<LearningStandardModel>& standard) override;
    void attachedProgramCellViewProgramButtonTapped(QObject* sender, const std::shared_ptr<ProgramModel>& program) override;
    void attachedProgramCellResetProgramButtonTapped(QObject* sender) override;
    void attachedProgramCellReplaceProgramButtonTapped(QObject* sender) override;
    void attachedProgramCellDidTapProgram(const std::shared_ptr<ProgramModel>& program) override;

    // The attached program's actions (prompts, the my-programs popup, its details' watch).
    void uploadProgramControllerDidChooseProgram(const std::shared_ptr<ProgramModel>& program, bool forReplacement) override;
    void showPublicPromptForProgram(const std::shared_ptr<ProgramModel>& program, QObject* sender);
    void showResetRemoveWarningWithMessage(const QString& message, const QString& actionTitle, const QString& hudText, QObject* sender);
    // uploadSelected calls this straight after dismissing the upload-your-work popup without
    // animation, so the two popups follow each other with no completion step between them.
    void showUploadProgramPopup();
    void setTokenForUserProgram(const QString& identifier);
    void updateCardsForProgram(const QString& identifier);

    // Work for the activity: the upload-your-work popup, its media picker and the upload form
    // (ActivityDetailWorkUpload.cpp); the carousel's photo viewer (ActivityDetailPhotos.cpp).
    void uploadYourWorkTappedFromSender(QObject* sender);
    void uploadSelected(QObject* sender, const QString& selected) override;
    // Each of the five picker callbacks ends by giving up imagePicker_, directly or through
    // takePickedMedia. A new callback must do so too, since uploadSelected opens no picker while
    // one is held.
    void imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) override;
    void imagePickerDidPickMediaInfo(const QVariantMap& info) override;
    void imagePickerDidPickMediaResults(const QList<QUrl>& results) override;
    void imagePickerDidCancel() override;
    void imagePickerDidOpenSettings() override;
    void showLongVideoError();
    const std::shared_ptr<ProgramModel>& uploadProgram() const { return program_; }
    ImagePickerPresenting* imagePicker() const { return imagePicker_.get(); }
    UploadYourWorkViewController* uploadYourWorkViewController() const;
    PhotoCarouselPresenter* photosDataSource() const { return photosDataSource_.get(); }
    QToolButton* uploadWorkButton() const { return uploadWorkButton_; }

    // From the steps beside the program screen, and from the program screen.
    QFuture<std::shared_ptr<ChallengeModel>> activityStepContainerStartChallenge() override;
    void activityStepContainerDidFinishStep() override;
    void didCreateProgram() override;

    // Assigning the activity to classes (teachers): the class list first when it is not loaded,
    // then the class picker; the picker's choice is assigned, then the assignments reloaded.
    void assignButtonTapped(QObject* sender);
    void classesSelected(const QStringList& classIdentifiers, ViewController* picker) override;
    ModalTransitioningDelegate* assignTransitioningDelegate() const { return assignTransitioningDelegate_.get(); }

    // The details drawer "Main" / "ActivityDetailsNavigation", the screen and its segues.
    static void registerScenes(SceneRegistry& registry);
    // Has to run on the registry before either upload segue is performed. It is static because it
    // needs no screen, only the constants of the classes involved.
    static void registerWorkUploadScenes(SceneRegistry& registry);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    QList<RobotModel> supportedRobots() const override;

private:
    void buildFooter();
    void addActivityShareButton();
    void showContent();
    void contentDidChange();
    void storeChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    std::optional<QString> activityKey();
    void watchChallenges();
    void challengesChanged(const CollectionChange& change);
    void showChallengeProgress();
    void challengeProgramChanged(bool empty);
    void endRefreshing(bool pulled);
    void hideLoginHud();
    void deleteChallenge();
    void prepareCanvas(Segue& segue, const QVariant& sender);
    void prepareAssignPicker(Segue& segue);
    // Takes a QPointer, which reads as null once the picker has been destroyed, so test it before
    // touching the picker.
    void reportAssigned(const QPointer<ViewController>& picker);
    static void registerAssignSegue(SceneRegistry& registry);
    void openOwnProgram(const std::shared_ptr<ProgramModel>& program);
    void copyProgramForCanvas(const std::shared_ptr<ProgramModel>& program, const QString& name);
    std::shared_ptr<ProgramModel> copyOfDefaultProgram(const ProgramModel& program);
    void resetProgram(const QString& hudText, bool hadDefault);
    void recordLocalProgram(ChallengeModel& started);
    void replaceProgram(const std::shared_ptr<ProgramModel>& program);
    void uploadProgramAsWork(const std::shared_ptr<ProgramModel>& program);
    void dismissUploadPopup(std::function<void()> after);
    void openStoredProgramDetails(const std::shared_ptr<ProgramModel>& stored);
    void loadProgramDetails(const QString& identifier);
    bool isTeacher() const;
    bool hasNothingPresented() const;
    void setFooterButtonsEnabled(bool enabled);
    void addUploadWorkButton();
    // Not const, because it asks challenge(), which may have to look the started activity up
    // again.
    bool isWorkForTeacher();
    // mediaType takes the values of PHAssetInfo. Video leads to an asynchronous length check, and
    // any other value goes straight on to mediaChecked.
    void takePickedMedia(const QUrl& file, const QString& localIdentifier, int mediaType);
    void mediaChecked(const std::shared_ptr<PHAssetInfo>& assetInfo);
    void openUploadMedia();
    void prepareUploadWork(Segue& segue);
    void prepareUploadMedia(Segue& segue);

    std::shared_ptr<ActivityModel> activity_;
    std::optional<QString> challengeId_;
    // Read it through challenge() and not directly, since the object held here may be one that has
    // been deleted from the store.
    std::shared_ptr<ChallengeModel> safeChallenge_;
    // Gets this screen as its delegate. Button closures that it hands to cells reach it through a
    // weak handle, so replacing it while old cells still exist leaves them without effect instead
    // of with a dangling pointer.
    std::unique_ptr<ActivityDetailsDataSource> activityDetailsDataSource_;
    ActivityDetailFooterView* footerView_ = nullptr;  // children of the screen
    SolidButton* activityActionButton_ = nullptr;
    SolidButton* assignButton_ = nullptr;
    RefreshControl* refreshControl_ = nullptr;
    NotificationToken challengeNotificationToken_;
    NotificationToken challengeProgramToken_;
    NotificationToken updateProgramToken_;
    // Not owned here. The QPointer turns null when the popup is destroyed, whoever closes it.
    QPointer<PopupViewControllerContainer> uploadPopup_;
    // uploadSelected clears it before it opens the program popup for work on the activity, so that
    // a value left by an earlier use of that popup does not carry over.
    bool isUploadingLinkedProgram_ = false;
    NotificationCenter::Token loginToken_{};
    bool observingLogin_ = false;
    bool isReloadingActivityAfterLogin_ = false;
    bool isCanvasOpened_ = false;
    bool hasShareButton_ = false;
    MainQueue::TaskId loginTimeout_{};
    std::unique_ptr<DrawerTransitioningDelegate> drawerTransitioningDelegate_;
    // mediaChecked puts a new ProgramModel here for each pick it accepts, and prepareUploadMedia
    // passes it to the form. It therefore has to be set before the uploadMedia segue is performed.
    std::shared_ptr<ProgramModel> program_;
    // Non-null means that a picker is in use, and uploadSelected relies on this to ignore a second
    // request.
    std::unique_ptr<ImagePickerPresenting> imagePicker_;
    // Not owned here. It is set when the popup is prepared and swapped for null just before the
    // popup is dismissed, so the same popup is not dismissed twice.
    QPointer<ViewController> uploadYourWorkViewController_;
    // Serves the upload-your-work popup and then the media form. Both receive only the raw
    // pointer, and preparing the form replaces the object, so the popup has to be gone before the
    // form is prepared.
    std::unique_ptr<ModalTransitioningDelegate> uploadTransitioningDelegate_;
    std::unique_ptr<PhotoCarouselPresenter> photosDataSource_;
    QToolButton* uploadWorkButton_ = nullptr;
    // Numbers the picks, so that a late length reading can be told from a current one. If a video
    // gets number 1 and a picture picked during its reading gets number 2, the reading returns
    // with 1, finds 2 and is dropped.
    int mediaChecks_ = 0;
    std::unique_ptr<ModalTransitioningDelegate> assignTransitioningDelegate_;
};

}  // namespace kuldar
