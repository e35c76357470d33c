/*
 * Shows a photo step as a bordered card with the student's picture, or a note when the answer
 * text, which here is the picture's address, is empty. Configuring stores the address, resets the
 * views and calls loadImage, which takes the picture from the memory cache or asks the image
 * manager for it; a picture that arrives later is checked against the address stored by then. A
 * tap goes through the event filter to imageTapped and on to the delegate with the same address.
 */
#include "app/classes/assignments/AssignmentStepReviewImageCollectionViewCell.h"

#include "app/classes/assignments/AssignmentReviewImageCellDelegate.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kuldar {

namespace {

// One pointer for all rows of this kind: a manager set here must stay alive until it is replaced
// or set back to null.
ImageManager* installedImageManager = nullptr;

ImageManager& imageManager() { return installedImageManager ? *installedImageManager : ImageManager::sharedManager(); }

// A click released over the picture is a tap on it.
class TapFilter : public QObject {
public:
    TapFilter(QWidget* view, std::function<void()> tapped) : QObject(view), tapped_(std::move(tapped)) { view->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
        auto* view = static_cast<QWidget*>(watched);
        const auto* release = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position has to be checked: on a picture 100 wide, a release at x = 120 is no
        // tap.
        if (release->button() == Qt::LeftButton && view->rect().contains(release->position().toPoint())) tapped_();
        return true;
    }

private:
    std::function<void()> tapped_;
};

}  // namespace

void AssignmentStepReviewImageCollectionViewCell::registerNib() {
    Nib::registerNib(nibName, [](QObject*) { return QList<QObject*>{new AssignmentStepReviewImageCollectionViewCell}; });
}

void AssignmentStepReviewImageCollectionViewCell::setImageManager(ImageManager* manager) { installedImageManager = manager; }

// cardContainer_ has to stay declared before stepImage_, which takes it as its parent while the
// members are initialised.
AssignmentStepReviewImageCollectionViewCell::AssignmentStepReviewImageCollectionViewCell(QWidget* parent)
    : AssignmentStepReviewCell(parent),
      cardContainer_(new QWidget(contentView())),
      stepImage_(new ImageView({}, cardContainer_)),
      emptyAnswerLabel_(new QLabel(contentView())) {
    cardContainer_->setObjectName(QStringLiteral("cardContainer"));
    ViewQuadrilateral::makeBordered(cardContainer_, 1, QColor(TrovColor::quevLightGray()));
    ViewQuadrilateral::makeRounded(cardContainer_, 6);
    stepImage_->setObjectName(QStringLiteral("stepImage"));
    stepImage_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    stepImage_->setCursor(Qt::PointingHandCursor);
    // Ignoring the size hint lets the card's space decide the picture's size, so a large photo
    // does not stretch the row.
    stepImage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* frame = new QVBoxLayout(cardContainer_);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(stepImage_);
    new TapFilter(stepImage_, [this] { imageTapped(); });
    emptyAnswerLabel_->setObjectName(QStringLiteral("emptyAnswerLabel"));
    emptyAnswerLabel_->setFont(TrovFont::lightTrovFontOfSize(14));
    setTextColor(emptyAnswerLabel_, QColor::fromRgbF(0.6, 0.6, 0.6, 1));
    emptyAnswerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column()->addWidget(cardContainer_, 1);
    column()->addWidget(emptyAnswerLabel_, 1);
}

void AssignmentStepReviewImageCollectionViewCell::configureWithStep(const std::shared_ptr<StepAnswerModel>& stepAnswer,
                                                                     AssignmentReviewImageCellDelegate* delegate, bool isFirstRow) {
    // Kept as a bare pointer, so the delegate must outlive the row or be replaced by another call
    // before it goes.
    delegate_ = delegate;
    imageUrl_ = stepAnswer ? answerText(*stepAnswer) : QString();
    setFirstRow(isFirstRow);
    // A stepNumber of 2 gives "Step 3 - Upload"; without a step the title falls back to number 1.
    titleLabel()->setText(localizedFormat(QStringLiteral("Step %@ - Upload"), {QString::number(stepAnswer ? stepAnswer->stepNumber() + 1 : 1)}));
    const bool uploaded = !imageUrl_.isEmpty();
    cardContainer_->setVisible(uploaded);
    emptyAnswerLabel_->setText(localized(QStringLiteral("No media uploaded.")));
    emptyAnswerLabel_->setVisible(!uploaded);
    // The row may have shown another answer's picture.
    stepImage_->setImage({});
    // Has to come after the clearing above: a cached picture is set at once and would be wiped by
    // it.
    if (uploaded) loadImage();
}

// From memory at once; otherwise faded in when it arrives, unless the row has moved on to another
// answer by then. A picture that cannot be had leaves the card empty.
void AssignmentStepReviewImageCollectionViewCell::loadImage() {
    const QUrl url(imageUrl_);
    ImageManager& images = imageManager();
    if (const std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url)) {
        stepImage_->setImage(Image(*kept));
        return;
    }
    const QString requested = url.toString();
    auto show = [this, requested](const QImage& image) {
        // Both sides go through QUrl, whose text can differ from the raw address. If the row asked
        // for A and was then configured for B, A's picture ends here.
        if (requested != QUrl(imageUrl_).toString()) return;
        ViewQuadrilateral::crossFadeWithDuration(stepImage_, crossDissolveSeconds);
        stepImage_->setImage(image.isNull() ? Image() : Image(image));
    };
    // A failure runs through the same function with a null image, so a late failure for an earlier
    // address cannot clear the picture of the current one.
    images.loadImageWithURL(url).then(this, show).onFailed(this, [show](const Error&) { show(QImage()); });
}

void AssignmentStepReviewImageCollectionViewCell::imageTapped() {
    auto large = std::make_shared<ImageModel>();
    large->setImageUrl(imageUrl_);
    auto images = std::make_shared<ImageContainerModel>();
    images->setLarge(large);
    if (delegate_) delegate_->imageCellDidTapImage(stepImage_, images);
}

}  // namespace kuldar
