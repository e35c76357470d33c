/*
 * A checkable button that paints its own card, with the checked state choosing the colours. The
 * name is kept as the button's text and elided to one line; the detail is a separate string that
 * wraps in the space left under it.
 */
#include "app/classes/assignments/TeacherClassButton.h"

#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QPainter>
#include <QPainterPath>

namespace kuldar {

namespace {

constexpr int inset = 14;

}  // namespace

TeacherClassButton::TeacherClassButton(const QString& name, const QString& detail, QWidget* parent)
    : QAbstractButton(parent), detail_(detail) {
    setText(name);
    setCheckable(true);
    // Qt applies this among buttons with the same parent, so the buttons of a column must share
    // one for a new choice to clear the previous one.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(cardHeight);
    setAccessibleName(name);
}

void TeacherClassButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), TeacherClassesLook::cardRadius, TeacherClassesLook::cardRadius);
    painter.fillPath(card, isChecked() ? TeacherClassesLook::chosenCard() : TeacherClassesLook::card());
    const QRect inside = rect().adjusted(inset, 10, -inset, -8);
    const QColor main = isChecked() ? QColor(Qt::white) : TeacherClassesLook::text();
    const QColor second = isChecked() ? QColor(Qt::white) : TeacherClassesLook::secondaryText();
    painter.setFont(TrovFont::boldTitleTrovFontOfSize(17));
    painter.setPen(main);
    // Measured after the bold font is set, since the space for the detail depends on it. With a
    // line height of 22, the title covers y 10 to 31, and the detail starts at 34 with 41 left.
    const int titleHeight = painter.fontMetrics().height();
    const QRect top(inside.left(), inside.top(), inside.width(), titleHeight);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, painter.fontMetrics().elidedText(text(), Qt::ElideRight, top.width()));
    // The detail may take two lines rather than lose its end.
    painter.setFont(TrovFont::regularTrovFontOfSize(14));
    painter.setPen(second);
    const QRect bottom(inside.left(), top.bottom() + 3, inside.width(), inside.bottom() - top.bottom() - 3);
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, detail_);
}

}  // namespace kuldar
