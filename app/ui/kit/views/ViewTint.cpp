#include "app/ui/kit/views/ViewTint.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QVariant>
#include <QWidget>

namespace kuldar {

namespace {
constexpr const char* tintProperty = "kq_tintColor";
}  // namespace

QColor ViewTint::of(const QWidget* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        const QVariant tint = widget->property(tintProperty);
        if (tint.isValid()) return tint.value<QColor>();
    }
    return TrovColor::quevBlue();
}

void ViewTint::set(QWidget* view, std::optional<QColor> color) {
    view->setProperty(tintProperty, color ? QVariant::fromValue(*color) : QVariant());
    // Each child that takes the tint asks to be repainted itself, so that a layer between it and
    // the view draws it again rather than its kept picture.
    view->update();
    for (QWidget* child : view->findChildren<QWidget*>()) child->update();
}

}  // namespace kuldar
