#pragma once

#include "app/program/canvas/ActivityStepContainerViewController.h"
#include "app/activities/steps/StepAnswerCellDelegate.h"
#include "app/activities/steps/StepCodeSnippetCellDelegate.h"
#include "app/activities/steps/StepFileCellDelegate.h"
#include "app/activities/steps/StepItemLayout.h"
#include "app/activities/steps/StepMediaCellDelegate.h"
#include "app/activities/steps/StepsBottomBar.h"
#include "app/activities/steps/TextToSpeechCollectionViewCellDelegate.h"
#include "app/activities/steps/UploadStepMediaViewControllerDelegate.h"
#include "app/platform/Error.h"
#include "app/platform/ViewController.h"
#include "app/ui/popups/pickers/DocumentPickerDelegate.h"
#include "app/ui/popups/special/FilePreviewItem.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>

namespace kuldar {

class DocumentPicker;
class ModalTransitioningDelegate;
class ObjectStore;
class PausableSpeechSynthesizer;
class PopupViewControllerAnimation;
class StepDescriptionModel;
class StepMediaViewer;
class StepModel;
class StepTextMeasurer;
class StepVideoModel;
class YouTubeVideoPlayerViewController;

// An activity's steps, one card per step, beside the program editor or alone: each card's header
// (folded cards show only it; done steps open folded), its text and code snippets, an educator's
// hints, its videos, images and files, and its answer. Below the list the "Start Activity" bar,
// until the activity is started. The scene "Activities" / "activityStepContainer". Main thread.
class ActivityStepContainerScreen : public ViewController,
                                    public ActivityStepContainerViewController,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegateFlowLayout,
                                    public StepAnswerCellDelegate,
                                    public StepCodeSnippetCellDelegate,
                                    public StepFileCellDelegate,
                                    public StepMediaCellDelegate,
                                    public TextToSpeechCollectionViewCellDelegate,
                                    public DocumentPickerDelegate,
                                    public UploadStepMediaViewControllerDelegate {
    Q_OBJECT
public:
    // The list's own side inset, which the items' width leaves out.
    static constexpr double listSideInset = 8;
    static constexpr double firstSectionTop = 8;
    static constexpr double sectionTop = 4;
    static constexpr double sectionBottom = 4;
    static constexpr double foldSeconds = 0.3;
    static inline const QString uploadedFilesTitle = QStringLiteral("Uploaded Files");
    static inline const QString startActivityTitle = QStringLiteral("Start Activity");
    static inline const QString codeCopiedMessage = QStringLiteral("Code Copied!");
    static inline const QString startingActivityText = QStringLiteral("Starting Activity...");
    static inline const QString submittingText = QStringLiteral("Submitting...");
    static inline const QString removeAnswerMessage = QStringLiteral("Are you sure you want to remove your answer?");
    static inline const QString downloadingFileText = QStringLiteral("Downloading file...");
    static inline const QString uploadMediaSegue = QStringLiteral("uploadMediaSegue");
    static inline const QString canvasSegue = QStringLiteral("canvas");
    static inline const QString errorDomain = QStringLiteral("ActivityStepContainerViewController");
    static constexpr int unsupportedFileCode = 1001;

    // A new voice for one step's read-aloud; QtSpeechSynthesizer unless set.
    using SynthesizerFactory = std::function<std::unique_ptr<PausableSpeechSynthesizer>()>;

    explicit ActivityStepContainerScreen(QWidget* parent = nullptr);
    ~ActivityStepContainerScreen() override;

    // ActivityStepContainerViewController
    void setActivity(const ActivityModelPtr& activity) override;
    void setChallengeId(const std::optional<QString>& challengeId) override;
    void setDelegate(ActivityStepContainerViewControllerDelegate* delegate) override { delegate_ = delegate; }
    // Holds the step being read, before something else takes over the screen.
    void pauseCurrentSynthesizer() override;
    void useSplitDisplayMode() override;
    void useActivityStepsDisplayMode() override;
    void invalidateLayout() override;
    void setBottomContentInset(int height) override;
    int bottomBarHeight() const override;
    int bottomContentInset() const { return bottomContentInset_; }
    void setActivityStepsNeedDisplay() override;
    void pauseVideoPlayer() override {}
    // Closes the full-screen viewer and drops it.
    void dismissVideoMediaPresenter() override;
    void startedChallengeWithId(const QString& challengeId) override { setChallengeId(challengeId); }
    void updateChallenge(const std::shared_ptr<ChallengeModel>& challenge) override;
    std::optional<QString> analyticsScreenTitle() const override;

    // Binds the stored challenge's answers to the steps (clears them without one).
    void loadChallenge();
    void updateCollapsedStates();
    void updateCollapsedStateAtIndex(int index);
    void updateBottomActionButton();
    // Finds or starts the activity's challenge, and takes it (the bar goes).
    void activityActionButtonPressed();
    // The stored challenge (by `challengeId`, else the first of the activity), else one the host
    // starts under "Starting Activity..." (the HUD stays for the next stage).
    QFuture<std::shared_ptr<ChallengeModel>> challengeForActivity();
    // A choice or mark picked in the list: the picked choice again, or a mark again, removes it.
    void selectAnswerItem(const IndexPath& indexPath);
    // "Submitting..." only for a challenge with a service copy; then finishSubmitAnswer.
    QFuture<void> submitAnswer(const QString& answer, const std::shared_ptr<StepModel>& step, const std::shared_ptr<ChallengeModel>& challenge);
    // The step redrawn (refolded but for a choice), the HUD closed, the toasts, the choice's result
    // popup, analytics, and the host told of a finished step.
    void finishSubmitAnswer(const std::optional<QString>& answer, const std::shared_ptr<StepModel>& step,
                            const std::shared_ptr<ChallengeModel>& challenge);
    void showYourResultPopup(bool correct, const std::shared_ptr<StepModel>& step);
    void showRemovingAnswerWarningWithMessage(const QString& message, QWidget* sender, std::function<void()> action);
    void reloadStep(const StepModel& step, bool refold);
    // The step whose item holds the view.
    std::shared_ptr<StepModel> stepModelForView(QWidget* view) const;
    PopupViewControllerAnimation* resultPopup() const;
    // True from a start until a lookup finds a stored challenge.
    bool startedNewChallenge() const { return startedNewChallenge_; }
    // A new layout of the list waits for the next turn of the main queue.
    bool isLayoutReloadQueued() const { return reloadQueued_; }
    // A link of a step's text: read-aloud pauses, and the link opens after a check.
    void linkTapped(const QUrl& url);

    // A photo or video answer: always under "Submitting...", then finishSubmitAnswer.
    QFuture<void> submitAnswerAssetInfo(const std::shared_ptr<PHAssetInfo>& asset, const std::shared_ptr<StepModel>& step,
                                        const std::shared_ptr<ChallengeModel>& challenge);
    // A downloaded step file: previewed in the application under its name, a program file opened
    // as a new program, anything else refused.
    void openStepFile(const QUrl& file, const QString& name = {});
    // The step file's type cannot be shown here (code 1001).
    static Error unsupportedFileError();
    // The video-site player of the open viewer, or none.
    YouTubeVideoPlayerViewController* videoPlayer() const;
    // Read-aloud: the text of a step's blocks, as it is spoken.
    static QString getTextFromStepDescriptionModel(const QList<std::shared_ptr<StepDescriptionModel>>& blocks);
    // The step's text, and its hints only where the hints are shown.
    QString speechTextOfStep(int section) const;
    void pausePreviousSynthesizerAndSaveCurrentIndexPath(const std::optional<IndexPath>& indexPath);
    void startTextOfSpeechAtIndexPath(const IndexPath& indexPath);
    void setSynthesizerFactory(SynthesizerFactory factory) { synthesizerFactory_ = std::move(factory); }
    PausableSpeechSynthesizer* synthesizerAt(const IndexPath& indexPath) const;
    const std::optional<IndexPath>& currentIndexPathPlayTTS() const { return currentIndexPathPlayTTS_; }
    DocumentPicker* documentPicker() const { return documentPicker_.get(); }
    ModalTransitioningDelegate* modalTransitioningDelegate() const { return modalTransitioningDelegate_.get(); }
    const FilePreviewItem* previewItem() const { return previewItem_ ? &*previewItem_ : nullptr; }
    StepMediaViewer* mediaPresenter() const { return mediaPresenter_.get(); }
    const std::shared_ptr<StepVideoModel>& currentVideo() const { return currentVideo_; }

    // The store the challenge is read from; the default store unless set.
    void setStore(ObjectStore* store) { store_ = store; }
    // Not owned; the fonts' measurer unless set.
    void setTextMeasurer(const StepTextMeasurer* measurer) { measurer_ = measurer; }

    // What tests and the host read.
    const ActivityModelPtr& activity() const { return activity_; }
    const std::optional<QString>& challengeId() const { return challengeId_; }
    const std::shared_ptr<ChallengeModel>& challenge() const { return challenge_; }
    const QList<bool>& collapsedState() const { return collapsedState_; }
    CanvasActivityDisplayMode currentDisplayMode() const { return currentDisplayMode_; }
    int splitscreenWidthPriority() const { return splitPriority_; }
    int fullscreenWidthPriority() const { return fullPriority_; }
    int uploadMediaStepIndex() const { return uploadMediaStepIndex_; }
    CollectionView* collectionView() const { return collectionView_; }
    StepsBottomBar* footerView() const { return footerView_; }
    bool hasGradientLayer() const;
    // The width of every item: the list's less its own side insets.
    double itemWidth() const;
    // The items of a step as the list shows them now.
    StepItemLayout layoutOfStep(int section) const;

    // CollectionViewDataSource
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    // CollectionViewDelegateFlowLayout
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // StepAnswerCellDelegate
    // An emptied answer (but a mark's) asks first; then the challenge is found or started and the
    // answer sent; a failure shows the error and the stored answer again.
    void stepAnswerCellDidFinishWithAnswer(const QString& answer, QWidget* sender) override;
    // A photo answer's removal: asked first, then the empty answer is sent.
    void stepAnswerCellDidTapDeleteImage(StepBaseCollectionViewCell* cell) override;
    // A photo answer: the images-only file picker (one at a time), then the media sheet.
    void stepAnswerCellDidTapUploadImage(StepBaseCollectionViewCell* cell) override;
    // DocumentPickerDelegate
    void didSelectDocumentWithURL(const std::optional<QString>& url) override;
    // UploadStepMediaViewControllerDelegate
    void uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>& asset,
                                                              UploadStepMediaViewController* controller) override;
    // StepCodeSnippetCellDelegate
    // The snippet goes on the clipboard, with the toast "Code Copied!".
    void codeSnippetCellDidTapCopyForCodeSnippet(const QString& snippet) override;
    void codeSnippetCellProgramLoadedForCell(StepCodeSnippetCollectionViewCell* cell) override;
    // StepFileCellDelegate
    // Downloaded under "Downloading file..." with its progress, then opened.
    void stepFileCellDidSelectItem(const QString& fileUrl, QWidget* sender) override;
    // StepMediaCellDelegate
    // A video or image at full size; an open viewer is closed first.
    void stepMediaCellDidTapContent(const std::shared_ptr<JsonObject>& content, QWidget* from) override;
    void stepMediaCellDidPrepareToReuse(const std::shared_ptr<StepVideoModel>& video) override;
    void stepMediaCellDidLoadVideo(const std::shared_ptr<StepVideoModel>& video) override;
    // TextToSpeechCollectionViewCellDelegate
    // Play, pause, continue; another step's play holds the one before.
    void didTapAtPlayButtonIn(TextToSpeechCollectionViewCell* cell) override;
    void didTapAtRestartButtonIn(TextToSpeechCollectionViewCell* cell) override;

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<StepModel> stepAt(int section) const;
    bool isCollapsed(int section) const { return collapsedState_.value(section, false); }
    void registerCells();
    void layoutViews();
    void adjustGradientLayer();
    void toggleStep(int section);
    void beganDragging();
    CollectionViewCell* makeCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath);
    CollectionViewCell* makeBlockCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath);
    CollectionViewCell* makeMediaCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath);
    CollectionViewCell* makeAnswerCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath);
    const StepTextMeasurer& measurer() const;
    ObjectStore* store() const;
    int sectionOfStep(const StepModel& step) const;
    void reloadSectionOfStep(const StepModel& step);
    // The challenge found or started, then the answer sent; a failure shows the stored answer again.
    void sendAnswerForStep(const QString& answer, const std::shared_ptr<StepModel>& step);
    // The stored challenge with this screen's activity attached, so its progress counts every step.
    std::shared_ptr<ChallengeModel> storedChallenge() const;
    std::shared_ptr<ChallengeModel> findStoredChallenge() const;
    void configureSpeechCell(TextToSpeechCollectionViewCell& cell, const IndexPath& indexPath);
    TextToSpeechCollectionViewCell* speechCellAt(const std::optional<IndexPath>& indexPath) const;
    void synthesizerFinished(const PausableSpeechSynthesizer* synthesizer, bool spokenToEnd);
    void openProgramFile(const QUrl& file);
    void closeMediaViewerShowingStep(const StepModel& step);

    ActivityModelPtr activity_;
    std::optional<QString> challengeId_;
    ActivityStepContainerViewControllerDelegate* delegate_ = nullptr;
    QPointer<CollectionView> collectionView_;
    QPointer<StepsBottomBar> footerView_;
    std::shared_ptr<ChallengeModel> challenge_;
    QList<bool> collapsedState_;
    int uploadMediaStepIndex_ = -1;
    int splitPriority_ = 250;
    int fullPriority_ = 750;
    CanvasActivityDisplayMode currentDisplayMode_ = CanvasActivityDisplayMode::EditorOnly;
    ObjectStore* store_ = nullptr;
    const StepTextMeasurer* measurer_ = nullptr;
    bool reloadQueued_ = false;
    int bottomContentInset_ = 0;
    bool startedNewChallenge_ = false;
    QPointer<PopupViewControllerAnimation> resultPopup_;
    std::unique_ptr<DocumentPicker> documentPicker_;
    std::unique_ptr<ModalTransitioningDelegate> modalTransitioningDelegate_;
    QPointer<ViewController> mediaSheet_;
    std::optional<FilePreviewItem> previewItem_;
    std::unique_ptr<StepMediaViewer> mediaPresenter_;
    std::shared_ptr<StepVideoModel> currentVideo_;
    // The preview size each video's item was last laid out for (the key is never dereferenced).
    QHash<const StepVideoModel*, QSize> videoPreviewSizes_;
    std::map<IndexPath, std::unique_ptr<PausableSpeechSynthesizer>> synthesizers_;
    std::optional<IndexPath> currentIndexPathPlayTTS_;
    SynthesizerFactory synthesizerFactory_;
};

}  // namespace kuldar
