/*
 * Builds a placeholder cell: a card with a picture above a wrapped message. The constructor does
 * the styling and layout once, and configureWithText then only swaps the picture and the text, so
 * it can be called again on the same cell.
 */
#include "app/drive/screens/EmptyRobotSensorTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

// Members initialise in declaration order, so containerView_ has to stay declared ahead of the two
// labels, which take it as their parent.
EmptyRobotSensorTableViewCell::EmptyRobotSensorTableViewCell(QWidget* parent)
    : QWidget(parent), containerView_(new QWidget(this)), emptyTextLabel_(new QLabel(containerView_)),
      emptyImageView_(new QLabel(containerView_)) {
    setObjectName(QString::fromLatin1(reuseIdentifier));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 0);
    outer->addWidget(containerView_);
    ViewQuadrilateral::setBackgroundColor(containerView_, ChartColors::cardColor());
    ChartColors::inkCard(*containerView_);
    ViewQuadrilateral::makeRounded(containerView_, ViewQuadrilateral::defaultCornerRadius);
    ViewQuadrilateral::addDropShadow(containerView_, 0.2);
    emptyImageView_->setAlignment(Qt::AlignCenter);
    emptyTextLabel_->setAlignment(Qt::AlignCenter);
    emptyTextLabel_->setWordWrap(true);
    emptyTextLabel_->setFont(TrovFont::regularTrovFontOfSize(17));
    QPalette palette = emptyTextLabel_->palette();
    palette.setColor(QPalette::WindowText, ChartColors::textColor());
    emptyTextLabel_->setPalette(palette);
    auto* layout = new QVBoxLayout(containerView_);
    layout->setContentsMargins(40, 20, 40, 20);
    // The equal stretches here and after the label share the spare height, which keeps picture and
    // message together in the middle of the card however tall the cell gets.
    layout->addStretch(1);
    layout->addWidget(emptyImageView_);
    layout->addSpacing(20);
    layout->addWidget(emptyTextLabel_);
    layout->addStretch(1);
}

void EmptyRobotSensorTableViewCell::configureWithText(const QString& text, const Image& image) {
    emptyImageView_->setPixmap(image.pixmap());
    emptyTextLabel_->setText(text);
}

}  // namespace kuldar
