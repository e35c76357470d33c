/*
 * Shows the photo stored as a step's answer in a small bordered frame, beside a button that asks
 * the delegate to delete it. Setting the answer starts a load from the URL in the answer's text,
 * and the result is shown only if the cell still holds that same answer.
 */
#include "app/activities/steps/StepAnswerImageUploadedCell.h"

#include "app/activities/steps/StepCellImageLoader.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QPointer>

namespace kuldar {

StepAnswerImageUploadedCell::StepAnswerImageUploadedCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      imageContainer_(new QWidget(backgroundCardView())),
      imageView_(new ImageView({}, imageContainer_)),
      deleteMediaButton_(new Button(backgroundCardView())) {
    imageContainer_->setFixedSize(96, 64);
    ViewQuadrilateral::makeBordered(imageContainer_, 1, QColor(TrovColor::quevLightGray()));
    ViewQuadrilateral::makeRounded(imageContainer_, 4);
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    auto* frame = new QVBoxLayout(imageContainer_);
    // One pixel on each side keeps the picture off the border, leaving 94 by 62 of the 96 by 64
    // frame.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(imageView_);
    deleteMediaButton_->setFixedSize(32, 32);
    auto* row = new QHBoxLayout;
    row->addWidget(imageContainer_, 0, Qt::AlignVCenter);
    row->addWidget(deleteMediaButton_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    cardLayout()->addLayout(row);
    connect(deleteMediaButton_, &QAbstractButton::clicked, this, [this] { deleteImageButtonTapped(); });
}

// Without a stored answer the picture is cleared, so a cell given a new step does not go on
// showing the previous step's photo.
void StepAnswerImageUploadedCell::setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) {
    StepAnswerCell::setStepAnswer(answer);
    const std::shared_ptr<ChallengeAnswerModel> stored = answer ? answer->challengeAnswer() : nullptr;
    if (stored && stored->answer()) {
        loadMedia();
    } else {
        imageView_->setImage({});
    }
    deleteMediaButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("close"))));
    deleteMediaButton_->setTintColor(QColor(TrovColor::quevRed()));
}

void StepAnswerImageUploadedCell::loadMedia() {
    const QUrl url = StepCellImageLoader::urlFromText(storedAnswer());
    QPointer<StepAnswerImageUploadedCell> self(this);
    StepCellImageLoader::load(this, url, imageManager_, [self, url](const QImage& image, bool immediate) {
        // The cell may be gone, or hold another answer, by the time the image arrives. Comparing
        // URLs drops the late result: if A was requested and the cell now holds B, A's image is
        // ignored.
        if (!self || StepCellImageLoader::urlFromText(self->storedAnswer()) != url) return;
        // An image delivered immediately appears without a fade; only one that came later is faded
        // in.
        if (!immediate) ViewQuadrilateral::crossFadeWithDuration(self->imageView_, crossDissolveSeconds);
        // A null image empties the view, so a failed load does not leave an older photo in place.
        self->imageView_->setImage(image.isNull() ? Image() : Image(image));
    });
}

// Only asks for the deletion; the picture stays until a new answer is set.
void StepAnswerImageUploadedCell::deleteImageButtonTapped() {
    if (StepAnswerCellDelegate* target = delegate()) target->stepAnswerCellDidTapDeleteImage(this);
}

}  // namespace kuldar
