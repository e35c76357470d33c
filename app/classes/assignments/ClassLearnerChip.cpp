/*
 * Lays out a learner's picture and name in a row and paints a rounded card behind them. The child
 * widgets draw themselves, so paintEvent deals only with the card.
 */
#include "app/classes/assignments/ClassLearnerChip.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace kuldar {

ClassLearnerChip::ClassLearnerChip(const QString& name, const QString& pictureUrl, QWidget* parent)
    : QWidget(parent), photo_(new ImageView({}, this)), name_(new QLabel(name, this)) {
    setFixedHeight(chipHeight);
    auto* row = new QHBoxLayout(this);
    // The height is fully used: 8 above, 40 of picture and 8 below make the fixed 56. Changing a
    // vertical margin or the picture's side means changing chipHeight too.
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(10);
    photo_->setFixedSize(photoSide, photoSide);
    photo_->setContentMode(ImageView::ContentMode::ScaleToFill);
    // The picture's size is fixed, so the circular mask can be set once and needs no update on
    // resize.
    photo_->setMask(QRegion(0, 0, photoSide, photoSide, QRegion::Ellipse));
    ContentCardImageLoader::loadImage(photo_, pictureUrl, ImageColor::bundledImageNamed(QStringLiteral("user_with_background")),
                                      [] { return true; });
    name_->setFont(TrovFont::regularTrovFontOfSize(16));
    // Keeps a name containing markup characters from being read by QLabel as rich text.
    name_->setTextFormat(Qt::PlainText);
    QPalette colours = name_->palette();
    colours.setColor(QPalette::WindowText, TeacherClassesLook::text());
    name_->setPalette(colours);
    row->addWidget(photo_);
    row->addWidget(name_, 1);
}

QString ClassLearnerChip::name() const { return name_->text(); }

void ClassLearnerChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A radius of half the height, 28, turns both ends into half circles.
    card.addRoundedRect(QRectF(rect()), chipHeight / 2.0, chipHeight / 2.0);
    painter.fillPath(card, TeacherClassesLook::card());
}

}  // namespace kuldar
