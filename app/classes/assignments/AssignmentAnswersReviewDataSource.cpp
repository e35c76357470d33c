/*
 * Turns the answers found on a list of steps into the rows of a review list. The constructor
 * gathers the answers and registers the row kinds; after that the list asks for a count, a row and
 * a size, and all three read the same gathered answers. They must agree on one mapping: row 0 of
 * an empty review is the message, rows below the answer count are answers, and what follows is the
 * spacer. Heights of text and check-box rows come from hidden rows configured just as the visible
 * ones are, then are kept by row and width.
 */
#include "app/classes/assignments/AssignmentAnswersReviewDataSource.h"

#include "app/browse/details/DetailCellFactory.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/classes/assignments/AssignmentAnswersDelegate.h"
#include "app/classes/assignments/AssignmentReviewLayouts.h"
#include "app/classes/assignments/AssignmentStepReviewCheckboxCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewImageCollectionViewCell.h"
#include "app/content/records/StepAnswerModel.h"

namespace kuldar {

namespace {

// The layout's first object, or a bare row when the layout is missing; never shown.
template <typename T>
std::unique_ptr<T> sizingCell() {
    // The factory returns a maker, which is called at once. The cast is unchecked, so the layout
    // named by T must hold a T.
    CollectionViewCell* made = detailCellFromNib<T>(T::nibName)();
    return std::unique_ptr<T>(static_cast<T*>(made));
}

}  // namespace

AssignmentAnswersReviewDataSource::AssignmentAnswersReviewDataSource(CollectionView* collectionView, const StepList& steps,
                                                                     AssignmentAnswersDelegate* delegate, double footerHeight,
                                                                     QString emptyTitle, QString emptyMessage)
    : collectionView_(collectionView),
      delegate_(delegate),
      steps_(steps),
      emptyTitle_(std::move(emptyTitle)),
      emptyMessage_(std::move(emptyMessage)),
      footerHeight_(footerHeight),
      textSizingCell_(sizingCell<AssignmentStepReviewCollectionViewCell>()),
      checkboxSizingCell_(sizingCell<AssignmentStepReviewCheckboxCollectionViewCell>()) {
    // Rows index the gathered answers, not the steps. With steps A, B and C where B has no answer,
    // row 1 is C.
    for (const std::shared_ptr<StepModel>& step : steps_) {
        const std::shared_ptr<StepAnswerModel> answer = step ? step->stepAnswer() : nullptr;
        if (!answer) continue;
        // The number is written into the shared answer object, so it is the step's own order and
        // not the row: skipped steps leave gaps.
        answer->setStepNumber(step->order());
        stepAnswers_.append(answer);
    }
    registerCells();
}

// Defined here because the header only forward-declares the sizing rows, and their unique pointers
// need the complete types to delete them.
AssignmentAnswersReviewDataSource::~AssignmentAnswersReviewDataSource() = default;

void AssignmentAnswersReviewDataSource::registerCells() {
    // Each identifier must be registered before a row is dequeued with it, hence the call from the
    // constructor.
    if (!collectionView_) return;
    collectionView_->registerClass(textCellIdentifier,
                                   detailCellFromNib<AssignmentStepReviewCollectionViewCell>(AssignmentStepReviewCollectionViewCell::nibName));
    collectionView_->registerClass(
        imageCellIdentifier, detailCellFromNib<AssignmentStepReviewImageCollectionViewCell>(AssignmentStepReviewImageCollectionViewCell::nibName));
    collectionView_->registerClass(checkboxCellIdentifier, detailCellFromNib<AssignmentStepReviewCheckboxCollectionViewCell>(
                                                               AssignmentStepReviewCheckboxCollectionViewCell::nibName));
    collectionView_->registerClass(spacerCellIdentifier, detailCellFromNib<ContentDetailsSpacerCell>());
    collectionView_->registerClass(emptyCellIdentifier, detailCellFromNib<EmptyCollectionViewCell>(AssignmentReviewLayouts::emptyWithBackgroundNib));
}

int AssignmentAnswersReviewDataSource::numberOfItemsInSection(CollectionView&, int) {
    // Three answers give four rows, the last being the spacer; no answers give two.
    return stepAnswers_.isEmpty() ? 2 : int(stepAnswers_.size()) + 1;
}

std::shared_ptr<StepAnswerModel> AssignmentAnswersReviewDataSource::answerAt(const IndexPath& indexPath) const {
    // Null is the sign for the spacer: with three answers, row 3 gives null.
    return indexPath.row >= 0 && indexPath.row < stepAnswers_.size() ? stepAnswers_.at(indexPath.row) : nullptr;
}

CollectionViewCell* AssignmentAnswersReviewDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // Tested before the lookup, which would give null for this row too and turn the message into a
    // spacer.
    if (stepAnswers_.isEmpty() && indexPath.row == 0) {
        auto* empty = qobject_cast<EmptyCollectionViewCell*>(collectionView.dequeueReusableCell(emptyCellIdentifier, indexPath));
        if (empty) empty->configureWithTitleLabel(emptyTitle_, emptyMessage_);
        return empty;
    }
    const std::shared_ptr<StepAnswerModel> answer = answerAt(indexPath);
    if (!answer) return collectionView.dequeueReusableCell(spacerCellIdentifier, indexPath);
    const bool isFirstRow = indexPath.row == 0;
    switch (answer->stepAnswerType()) {
    case StepAnswerTypePhoto: {
        auto* cell = qobject_cast<AssignmentStepReviewImageCollectionViewCell*>(collectionView.dequeueReusableCell(imageCellIdentifier, indexPath));
        // Only photo rows are handed the delegate, as theirs are the taps it hears.
        if (cell) cell->configureWithStep(answer, delegate_, isFirstRow);
        return cell;
    }
    case StepAnswerTypeComplete: {
        auto* cell =
            qobject_cast<AssignmentStepReviewCheckboxCollectionViewCell*>(collectionView.dequeueReusableCell(checkboxCellIdentifier, indexPath));
        if (cell) cell->configureForStepAnswer(answer, isFirstRow);
        return cell;
    }
    // Every type without a case of its own becomes a text row. The measuring below makes the same
    // choice, so a new kind of row needs a branch in both places.
    default: {
        auto* cell = qobject_cast<AssignmentStepReviewCollectionViewCell*>(collectionView.dequeueReusableCell(textCellIdentifier, indexPath));
        if (cell) cell->configureForStepAnswer(answer, isFirstRow);
        return cell;
    }
    }
}

// The sizing rows are configured as first rows: the background does not change a row's height.
std::optional<QSizeF> AssignmentAnswersReviewDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const double width = collectionView.width() - widthInset;
    // In a list 700 high with a footer of 120, the message gets 700 - 120 - 25 = 555. The lower
    // bound of zero covers a list shorter than the footer and inset.
    if (stepAnswers_.isEmpty() && indexPath.row == 0)
        return QSizeF(width, std::max(0.0, collectionView.height() - footerHeight_ - emptyRowInset));
    const std::shared_ptr<StepAnswerModel> answer = answerAt(indexPath);
    if (!answer) return QSizeF(width, footerHeight_);
    if (answer->stepAnswerType() == StepAnswerTypePhoto) return QSizeF(width, imageRowHeight);
    return QSizeF(width, measuredHeight(indexPath.row, *answer, width));
}

// The review never changes once made, so a row measured at a width keeps its height there:
// layout passes after the first (a resize back, a reload) measure nothing again.
double AssignmentAnswersReviewDataSource::measuredHeight(int row, const StepAnswerModel& answer, double width) {
    // Quarter points make the width a whole-number key: 388 and 388.1 both give 1552 and share a
    // height, while 388.2 gives 1553 and is measured afresh.
    const QPair<int, int> key(row, qRound(width * 4));
    if (const auto kept = measuredHeights_.constFind(key); kept != measuredHeights_.cend()) return *kept;
    const auto shared = stepAnswers_.at(row);
    double height = 0;
    if (answer.stepAnswerType() == StepAnswerTypeComplete) {
        // One sizing row serves all rows of its kind, so it must be configured with this answer
        // right before it is measured.
        checkboxSizingCell_->configureForStepAnswer(shared, true);
        height = checkboxSizingCell_->preferredLayoutSizeFittingWidth(width).height();
    } else {
        textSizingCell_->configureForStepAnswer(shared, true);
        height = textSizingCell_->preferredLayoutSizeFittingWidth(width).height();
    }
    measuredHeights_.insert(key, height);
    return height;
}

}  // namespace kuldar
