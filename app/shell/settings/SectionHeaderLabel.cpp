/*
 * A label of fixed height that paints its own band and picks its colours from the light or dark
 * style. The colours are set on construction and again whenever the style changes or the label is
 * shown.
 */
#include "app/shell/settings/SectionHeaderLabel.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>

namespace kuldar {

SectionHeaderLabel::SectionHeaderLabel(const QString& title, QWidget* parent) : QLabel(title, parent) {
    // Small enough for the longest names ("English (United Kingdom)") in a 200-point popover.
    setFont(TrovFont::mediumTrovFontOfSize(13));
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The full inset lines the title up with the rows; the trailing side gets only half, which
    // leaves long names more room.
    setContentsMargins(TableView::separatorInset, 0, TableView::separatorInset / 2, 0);
    // Without this the label would not paint the Window colour that recolour sets.
    setAutoFillBackground(true);
    recolour();
}

QSize SectionHeaderLabel::sizeHint() const { return {QLabel::sizeHint().width(), height}; }

bool SectionHeaderLabel::event(QEvent* event) {
    // The event still goes on to QLabel, which needs it for its own work.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) recolour();
    return QLabel::event(event);
}

void SectionHeaderLabel::recolour() {
    const bool dark = ViewTraits::isDark(this);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xF2, 0xF2, 0xF7));
    colours.setColor(QPalette::WindowText, dark ? QColor(0x8E, 0x8E, 0x93) : QColor(0x6D, 0x6D, 0x72));
    setPalette(colours);
}

}  // namespace kuldar
