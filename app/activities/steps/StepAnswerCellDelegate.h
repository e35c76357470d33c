#pragma once

#include <QString>

class QWidget;

namespace kuldar {

class StepBaseCollectionViewCell;

// What the answer cells of a step report to the steps screen.
class StepAnswerCellDelegate {
public:
    virtual ~StepAnswerCellDelegate() = default;
    // The learner's answer and the view that sent it.
    virtual void stepAnswerCellDidFinishWithAnswer(const QString& answer, QWidget* sender) = 0;
    // Sent by the photo answer cells.
    virtual void stepAnswerCellDidTapDeleteImage(StepBaseCollectionViewCell* cell) { (void)cell; }
    virtual void stepAnswerCellDidTapUploadImage(StepBaseCollectionViewCell* cell) { (void)cell; }
};

}  // namespace kuldar
