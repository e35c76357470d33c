#pragma once

#include "app/content/records/StepModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/IndexPath.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

class AssignmentAnswersDelegate;
class AssignmentStepReviewCheckboxCollectionViewCell;
class AssignmentStepReviewCollectionViewCell;
class CollectionView;
class StepAnswerModel;

// The rows of a student's answer review: one per step's answer definition, numbered by the step's
// order (a step without one has nothing to review and is left out), then a spacer as high as the
// screen's footer; with no answers, the empty row and the spacer. Text and check-box rows are
// measured on sizing rows of their own, never shown. Main thread only.
class AssignmentAnswersReviewDataSource : public CollectionViewDataSource {
public:
    static inline const QString textCellIdentifier = QStringLiteral("stepTextAnswerCellIdentifier");
    static inline const QString imageCellIdentifier = QStringLiteral("stepImageAnswerCellIdentifier");
    static inline const QString checkboxCellIdentifier = QStringLiteral("stepCheckboxAnswerCellIdentifier");
    static inline const QString spacerCellIdentifier = QStringLiteral("contentSpacerCell");
    static inline const QString emptyCellIdentifier = QStringLiteral("emptyCellIdentifier");
    static constexpr double widthInset = 12;
    static constexpr double emptyRowInset = 25;
    static constexpr double imageRowHeight = 220;

    // The answer definitions of `steps` are numbered in place. `delegate` (not owned) hears the
    // image rows' taps.
    AssignmentAnswersReviewDataSource(CollectionView* collectionView, const StepList& steps, AssignmentAnswersDelegate* delegate,
                                      double footerHeight, QString emptyTitle, QString emptyMessage);
    ~AssignmentAnswersReviewDataSource() override;

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath);

    const StepList& steps() const { return steps_; }
    const QList<std::shared_ptr<StepAnswerModel>>& stepAnswers() const { return stepAnswers_; }
    const QString& emptyTitle() const { return emptyTitle_; }
    const QString& emptyMessage() const { return emptyMessage_; }
    double footerHeight() const { return footerHeight_; }
    AssignmentAnswersDelegate* delegate() const { return delegate_; }

private:
    void registerCells();
    std::shared_ptr<StepAnswerModel> answerAt(const IndexPath& indexPath) const;
    double measuredHeight(int row, const StepAnswerModel& answer, double width);

    QPointer<CollectionView> collectionView_;
    AssignmentAnswersDelegate* delegate_;
    StepList steps_;
    QList<std::shared_ptr<StepAnswerModel>> stepAnswers_;
    QString emptyTitle_;
    QString emptyMessage_;
    double footerHeight_;
    std::unique_ptr<AssignmentStepReviewCollectionViewCell> textSizingCell_;
    std::unique_ptr<AssignmentStepReviewCheckboxCollectionViewCell> checkboxSizingCell_;
    // By row and width (in quarter points).
    QHash<QPair<int, int>, double> measuredHeights_;
};

}  // namespace kuldar
