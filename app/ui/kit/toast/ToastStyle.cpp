/*
 * Derives the default toast fonts from the application's font, at 16 points.
 */
#include "app/ui/kit/toast/ToastStyle.h"

#include <QGuiApplication>

namespace kuldar {

QFont ToastStyle::defaultFont(bool bold) {
    QFont font = QGuiApplication::font();
    font.setPointSize(16);
    font.setBold(bold);
    return font;
}

}  // namespace kuldar
