/*
 * Lays a text over an optional picture, with a card picture stretched behind both. The text and
 * picture sit in a vertical layout that takes them as children of the content view. The card is
 * outside that layout, so layoutSubviews() sizes it by hand.
 */
#include "app/program/editor/CanvasHelpViewCell.h"

#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kuldar {

CanvasHelpViewCell::CanvasHelpViewCell(QWidget* parent)
    : CollectionViewCell(parent),
      backgroundCard_(new ImageView(Image(), contentView())),
      imageView_(new ImageView(Image())),
      labelView_(new QLabel) {
    backgroundCard_->setContentMode(ImageView::ContentMode::ScaleToFill);
    backgroundCard_->lower();
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    labelView_->setWordWrap(true);
    labelView_->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin / 2);
    layout->addWidget(labelView_);
    layout->addWidget(imageView_, 0, Qt::AlignHCenter);
}

void CanvasHelpViewCell::configureForCell(const QString& cardImageName, const QTextDocument& attributedText,
                                          const QString& imageName) {
    backgroundCard_->setImage(ImageColor::bundledImageNamed(cardImageName));
    labelView_->setText(attributedText.toHtml());
    imageView_->setImage(imageName.isEmpty() ? Image() : ImageColor::bundledImageNamed(imageName));
    // A hidden view takes no room in the layout, so a cell without a picture ends right after its
    // text and margin.
    imageView_->setVisible(!imageView_->image().isNull());
}

void CanvasHelpViewCell::layoutSubviews() { backgroundCard_->setGeometry(contentView()->rect()); }

QSize CanvasHelpViewCell::preferredLayoutSizeFittingWidth(int width) {
    const QRect frame = geometry();
    // Measures at the asked width with height to spare, then puts the old geometry back so that
    // asking changes nothing lasting. The wrapped text makes the height depend on the width: at
    // 300 it wraps at 268, after the margins of 16.
    resize(width, 10000);
    const int height = contentView()->layout()->totalHeightForWidth(width);
    setGeometry(frame);
    return QSize(width, height);
}

}  // namespace kuldar
