/*
 * Defers widget changes to the main queue and resizes fonts.
 */
#include "app/ui/kit/inputs/AdjustableFontChange.h"

#include "link/platform/MainQueue.h"

#include <QPointer>
#include <QWidget>

namespace kuldar {

void AdjustableFontChange::queue(QWidget* view, std::function<void(QWidget*)> change) {
    MainQueue::shared().post([view = QPointer<QWidget>(view), change = std::move(change)] {
        // The QPointer turns null once the widget is destroyed, which drops the change.
        if (view) change(view);
    });
}

QFont AdjustableFontChange::withSize(QFont font, double size) {
    if (size > 0) font.setPointSizeF(size);
    return font;
}

}  // namespace kuldar
