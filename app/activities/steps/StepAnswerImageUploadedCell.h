#pragma once

#include "app/activities/steps/StepAnswerCell.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"

namespace kuldar {

class Button;
class ImageManager;
class ImageView;

// A photo step's stored photo in a bordered frame, with the red button that deletes it. The
// button shows even when the photo cannot be had.
class StepAnswerImageUploadedCell : public StepBaseCollectionViewCell, public StepAnswerCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("imageAnswerUploadedIdentifier");
    static constexpr int cellHeight = 80;
    static constexpr double crossDissolveSeconds = 0.3;

    explicit StepAnswerImageUploadedCell(QWidget* parent = nullptr);

    void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) override;
    void loadMedia();
    void deleteImageButtonTapped();

    // Not owned; the shared manager unless set.
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    Button* deleteMediaButton() const { return deleteMediaButton_; }
    ImageView* imageView() const { return imageView_; }
    QWidget* imageContainer() const { return imageContainer_; }

private:
    QWidget* imageContainer_;
    ImageView* imageView_;
    Button* deleteMediaButton_;
    ImageManager* imageManager_ = nullptr;
};

}  // namespace kuldar
