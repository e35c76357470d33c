// The steps screen's photo answers: the images-only file picker, the media sheet growing out of
// the tapped cell, and the picked photo sent through the challenge.
#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/StepMediaSheet.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/Segue.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/MediaType.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/pickers/DocumentPicker.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <cmath>

namespace kuldar {

namespace {

// Height of the media sheet; it does not vary with the size of the screen.
constexpr double sheetHeight = 350;
// Upper limit for the sheet's width, which is otherwise nine tenths of the screen's.
constexpr double sheetMaxWidth = 400;

// Reads the picture through a size-limited read. A file that is too large or unreadable throws
// Error and comes back as a null image, the same result as bytes that Qt cannot decode, so callers
// have one failure value to handle.
QImage imageOfFile(const QUrl& file) {
    try {
        return QImage::fromData(BoundedFile::read(file.toLocalFile(), BoundedFile::mediaFileLimit, QStringLiteral("picture")));
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

// Starts the photo answer: picker first, then the media sheet, then the upload. The read-aloud
// voice is paused before any check, so it falls silent even when the tap leads nowhere. A held
// documentPicker_ means a picker is already open, and a second tap is then ignored.
void ActivityStepContainerScreen::stepAnswerCellDidTapUploadImage(StepBaseCollectionViewCell* cell) {
    pauseCurrentSynthesizer();
    if (documentPicker_ || !cell) return;
    const std::optional<IndexPath> path = collectionView_->indexPathForCell(cell);
    if (!path) return;
    // The start rectangle is measured in the parent controller's coordinates when there is one,
    // otherwise in this screen's own.
    QWidget* host = parentViewController() ? static_cast<QWidget*>(parentViewController()) : this;
    modalTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    // For a screen 360 wide the sheet is floor(324) = 324 wide; at 600 wide, 540 is cut to 400.
    modalTransitioningDelegate_->targetSize = QSize(int(std::floor(std::min(0.9 * width(), sheetMaxWidth))), int(sheetHeight));
    modalTransitioningDelegate_->startingRect = QRect(cell->mapTo(host, QPoint(0, 0)), cell->size());
    // The section is the step's index. It has to be remembered here because the tapped cell is not
    // passed along to the picker's answer or to the sheet's.
    uploadMediaStepIndex_ = path->section;
    documentPicker_ = std::make_unique<DocumentPicker>(this);
    openDocumentPickerWith(*this, {MediaType::image}, documentPicker_.get());
}

// Second stage of the photo answer. Giving up documentPicker_ also lets the next tap open a picker
// again.
void ActivityStepContainerScreen::didSelectDocumentWithURL(const std::optional<QString>& url) {
    // The picker answers from inside itself: it goes once it has.
    if (documentPicker_) documentPicker_.release()->deleteLater();
    // No file was picked, so the remembered step is dropped and no sheet opens.
    if (!url) {
        uploadMediaStepIndex_ = -1;
        return;
    }
    const QUrl file(*url);
    auto asset = std::make_shared<PHAssetInfo>(file, file.toLocalFile(), PHAssetInfo::Image);
    // The asset travels as the segue's sender and is unpacked again in prepareForSegue.
    performSegue(uploadMediaSegue, QVariant::fromValue(asset));
}

// Fills the destination before it is shown, choosing by its type what the sender is expected to
// hold: a PHAssetInfo for the media sheet, a program for the canvas.
void ActivityStepContainerScreen::prepareForSegue(Segue& segue, const QVariant& sender) {
    ViewController::prepareForSegue(segue, sender);
    ViewController* destination = segue.destination();
    if (auto* sheet = dynamic_cast<StepMediaSheet*>(destination)) {
        // QVariant gives a null pointer when the sender holds another type, hence the check before
        // the preview file is read.
        const auto asset = sender.value<std::shared_ptr<PHAssetInfo>>();
        sheet->prepareForStepAnswer(asset, asset ? imageOfFile(asset->mediaPreviewUrl()) : QImage(), this);
        destination->setModalPresentationStyle(PresentationStyle::Custom);
        // The screen keeps ownership of the transitioning delegate, which the tap handler made
        // with the cell's rectangle; the sheet gets only a plain pointer.
        destination->setTransitioningDelegate(modalTransitioningDelegate_.get());
        mediaSheet_ = destination;
    } else if (auto* canvas = qobject_cast<CanvasContainerViewController*>(destination)) {
        // The program made from a step's program file opens on its own program screen.
        canvas->setupWithProgram(sender.value<ProgramModelPtr>(), 0);
    }
}

// Last stage: the sheet is dismissed at once, then the challenge is obtained and the photo sent to
// the remembered step. Errors from either part end in the one handler below.
void ActivityStepContainerScreen::uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>& asset,
                                                                                       UploadStepMediaViewController*) {
    if (mediaSheet_) mediaSheet_->dismiss(true);
    QPointer<ActivityStepContainerScreen> self(this);
    Futures::handleToEnd(
        challengeForActivity()
            .then(this,
                  [self, asset](const std::shared_ptr<ChallengeModel>& challenge) {
                      // The step is looked up before the index is reset, since the index is the
                      // only record of which step was tapped.
                      const std::shared_ptr<StepModel> step = self->stepAt(self->uploadMediaStepIndex_);
                      self->uploadMediaStepIndex_ = -1;
                      return self->submitAnswerAssetInfo(asset, step, challenge);
                  })
            .unwrap(),
        this, [] {},
        [self](const Error& error) {
            // Needed for when the challenge itself could not be obtained: the continuation above,
            // which normally resets the index, is then skipped.
            self->uploadMediaStepIndex_ = -1;
            showError(*self, error);
        });
}

QFuture<void> ActivityStepContainerScreen::submitAnswerAssetInfo(const std::shared_ptr<PHAssetInfo>& asset, const std::shared_ptr<StepModel>& step,
                                                                 const std::shared_ptr<ChallengeModel>& challenge) {
    // A missing piece becomes a failed future instead of an early return, so the caller's error
    // handler reports it like a failed upload.
    if (!asset || !step || !challenge)
        return Futures::failed<void>(Error(errorDomain, 0, Macros::trovString(QStringLiteral("The answer has no activity to go to."))));
    startActivityWithText(*this, Macros::trovString(submittingText));
    const HudProgress progress(*this, Macros::trovString(submittingText));
    // Ended however the sending went; a failure goes on to the caller.
    return challenge->sendAnswerMediaUrl(asset->mediaPreviewUrl(), step, progress.callback())
        .then(this, [this, step, challenge, progress](QFuture<ChallengeModel::AnswerPtr> sent) {
            progress.end();
            // The future is already finished; the call is here to rethrow a stored failure, which
            // skips finishSubmitAnswer and passes the error to the returned future.
            sent.waitForFinished();
            finishSubmitAnswer(std::nullopt, step, challenge);
        });
}

}  // namespace kuldar
