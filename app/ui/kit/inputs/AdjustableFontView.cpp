/*
 * Works out a font size from the stored design size and applies it to a widget later, through the
 * main queue. Because the design size is the starting point, repeated adjustments do not compound.
 */
#include "app/ui/kit/inputs/AdjustableFontView.h"

#include "app/ui/kit/base/AdjustableFontShared.h"
#include "link/platform/MainQueue.h"

#include <QPointer>
#include <QWidget>

namespace kuldar {

double AdjustableFontView::adjustedSize(CanvasActivityDisplayMode mode) const {
    return AdjustableFontShared::adjustedFontSizeFor(mode, origFontSize_);
}

void AdjustableFontView::queueFontSize(QWidget* view, CanvasActivityDisplayMode mode) const {
    const double size = adjustedSize(mode);
    // Only the size is captured; the rest of the font is whatever the widget has by then.
    queue(view, [size](QWidget* target) { target->setFont(withSize(target->font(), size)); });
}

void AdjustableFontView::queue(QWidget* view, std::function<void(QWidget*)> change) {
    MainQueue::shared().post([view = QPointer<QWidget>(view), change = std::move(change)] {
        if (view) change(view);
    });
}

QFont AdjustableFontView::withSize(QFont font, double size) {
    if (size > 0) font.setPointSizeF(size);
    return font;
}

}  // namespace kuldar
