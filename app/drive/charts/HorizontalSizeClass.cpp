/*
 * Sorts a widget by its top-level window's width: 639 is compact, 640 regular, and null counts as
 * compact.
 */
#include "app/drive/charts/HorizontalSizeClass.h"

#include <QWidget>

namespace kuldar {

HorizontalSizeClass horizontalSizeClassOf(const QWidget* widget) {
    if (!widget) return HorizontalSizeClass::Compact;
    return widget->window()->width() >= regularWindowWidth ? HorizontalSizeClass::Regular : HorizontalSizeClass::Compact;
}

}  // namespace kuldar
