/*
 * Sets up a button once, then colours it and its frame as often as the style may have changed. The
 * constructor gives a first colouring, and event() repeats it on each show and trait change.
 * applyColours() builds the style sheet from the current style and compares it with the one in
 * place, so repeated events cost little.
 */
#include "app/program/canvas/CreateProgramTipView.h"

#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/VerticalButton.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace kuldar {

CreateProgramTipView::CreateProgramTipView(const QString& title, QWidget* parent)
    : QWidget(parent),
      button_(new VerticalButton(title, QStringLiteral("steps_program_icon"), EdgeInsets{4, 4, 4, 4}, VerticalButton::defaultFontSize, this)) {
    // The style sheet selects this name, so background and border land on the tip and not on the
    // button inside it; the two must be renamed together.
    setObjectName(QStringLiteral("createProgramView"));
    // A QWidget subclass needs this attribute to paint the background and border of a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    button_->setObjectName(QStringLiteral("createProgramButton"));
    // The icon is a shape: it takes the tip's blue like the title.
    if (ImageView* icon = button_->icon()) icon->setImage(ImageColor::templateImage(icon->image()));
    button_->setTintColor(QColor(TrovColor::quevStudentLightBlue()));
    button_->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(button_);
    applyColours();
}

bool CreateProgramTipView::event(QEvent* event) {
    // The tip is made before it joins its window, and a change of style recolours it.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyColours();
    return QWidget::event(event);
}

void CreateProgramTipView::applyColours() {
    const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
    const QColor fallback = style == InterfaceStyle::Dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white);
    const QColor background = ColorTable::shared().color(QStringLiteral("profileButtonTitleColor"), style).value_or(fallback);
    const QColor blue = TrovColor::quevStudentLightBlue();
    const QString sheet = QStringLiteral("#createProgramView { background: %1; border: 2px solid %2; border-radius: 4px; }").arg(background.name(), blue.name());
    if (styleSheet() == sheet) return;  // a new sheet restyles every child
    setStyleSheet(sheet);
    // The sheet holds the blue as well, so the early return above cannot leave the title in an old
    // blue.
    if (QLabel* label = button_->label()) label->setStyleSheet(QStringLiteral("color: %1;").arg(blue.name()));
}

}  // namespace kuldar
