/*
 * Draws an assignment row by hand as a button: card, title, summary and chevron are painted in
 * paintEvent, while the thumbnail is a child view filled by the image loader. The title is kept as
 * the button's text and the summary in a field, and both are also given to accessibility since no
 * label carries them. Colours are read at each paint, so a repaint is enough to pick up another
 * style.
 */
#include "app/classes/assignments/ClassAssignmentRow.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace kuldar {

namespace {

constexpr int inset = 10;
constexpr int pictureWidth = 88;
// 10 + 88 + 14 = 112, the left edge shared by title and summary.
constexpr int textLeft = inset + pictureWidth + 14;
constexpr int chevronWidth = 28;

}  // namespace

ClassAssignmentRow::ClassAssignmentRow(const QString& title, const QString& summary, const QString& thumbnailUrl, QWidget* parent)
    : QAbstractButton(parent), picture_(new ImageView({}, this)), summary_(summary) {
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(summary);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    picture_->setContentMode(ImageView::ContentMode::ScaleToFill);
    // The picture covers part of the button, so without this a press on it would land on the child
    // view.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const Image placeholder = ImageColor::bundledImageNamed(QStringLiteral("defaultProgram"));
    ContentCardImageLoader::loadImage(picture_, thumbnailUrl, placeholder, [] { return true; });
}

void ClassAssignmentRow::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    picture_->setGeometry(inset, inset, pictureWidth, height() - 2 * inset);
}

void ClassAssignmentRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), TeacherClassesLook::cardRadius, TeacherClassesLook::cardRadius);
    painter.fillPath(card, TeacherClassesLook::card());
    // A row 400 wide leaves 400 - 112 - 28 - 10 = 250 for text; at the minimum width of 240 it is
    // 90.
    const int textWidth = std::max(0, width() - textLeft - chevronWidth - inset);
    const int middle = height() / 2;
    painter.setFont(TrovFont::boldTitleTrovFontOfSize(17));
    painter.setPen(TeacherClassesLook::text());
    // The font must be set before the text is measured, because the painter's metrics follow its
    // current font. At a height of 84 the title sits on the bottom of y 10 to 42 and the summary
    // starts at 44.
    painter.drawText(QRect(textLeft, inset, textWidth, middle - inset), Qt::AlignLeft | Qt::AlignBottom,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(TrovFont::regularTrovFontOfSize(14));
    painter.setPen(TeacherClassesLook::secondaryText());
    painter.drawText(QRect(textLeft, middle + 2, textWidth, middle - inset - 2), Qt::AlignLeft | Qt::AlignTop,
                     painter.fontMetrics().elidedText(summary_, Qt::ElideRight, textWidth));
    // A chevron: the row leads on.
    painter.setPen(QPen(TeacherClassesLook::secondaryText(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tip(width() - inset - 10, middle);
    painter.drawPolyline(QList<QPointF>{tip + QPointF(-7, -8), tip, tip + QPointF(-7, 8)});
}

}  // namespace kuldar
