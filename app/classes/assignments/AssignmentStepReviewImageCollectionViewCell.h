#pragma once

#include "app/classes/assignments/AssignmentStepReviewCell.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class AssignmentReviewImageCellDelegate;
class ImageManager;
class ImageView;

// The answer review's row of a photo step: "Step %@ - Upload" over the student's picture, loaded
// through the image cache, or "No media uploaded."; a tap on the picture tells the delegate. A
// picture that arrives after the row was given another answer is dropped. Its layout is
// "AssignmentStepAnswerImageReviewCell". Main thread only.
class AssignmentStepReviewImageCollectionViewCell : public AssignmentStepReviewCell {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("AssignmentStepAnswerImageReviewCell");
    static constexpr double crossDissolveSeconds = 0.3;

    static void registerNib();
    // Not owned; the shared manager when none (tests set their own).
    static void setImageManager(ImageManager* manager);

    explicit AssignmentStepReviewImageCollectionViewCell(QWidget* parent = nullptr);

    void configureWithStep(const std::shared_ptr<StepAnswerModel>& stepAnswer, AssignmentReviewImageCellDelegate* delegate, bool isFirstRow);
    void imageTapped();

    const QString& imageUrl() const { return imageUrl_; }
    AssignmentReviewImageCellDelegate* delegate() const { return delegate_; }
    ImageView* stepImage() const { return stepImage_; }
    QWidget* cardContainer() const { return cardContainer_; }
    QLabel* emptyAnswerLabel() const { return emptyAnswerLabel_; }

private:
    void loadImage();

    QString imageUrl_;
    AssignmentReviewImageCellDelegate* delegate_ = nullptr;
    QWidget* cardContainer_;
    ImageView* stepImage_;
    QLabel* emptyAnswerLabel_;
};

}  // namespace kuldar
