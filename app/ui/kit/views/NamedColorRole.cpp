/*
 * Ties a palette role to a colour name through a child object that filters the view's events.
 * follow finds or makes that child, and apply looks the name up for the view's current style, at
 * once and again on the events that may change the style.
 */
#include "app/ui/kit/views/NamedColorRole.h"

#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QWidget>

namespace kuldar {

void NamedColorRole::follow(QWidget* view, QPalette::ColorRole role, const QString& colorName) {
    if (!view) return;
    // One follower per role: a later call replaces the colour name of the earlier.
    for (NamedColorRole* earlier : view->findChildren<NamedColorRole*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (earlier->role_ != role) continue;
        earlier->colorName_ = colorName;
        earlier->apply();
        return;
    }
    // The view is the parent and deletes the follower, so no pointer is kept here.
    new NamedColorRole(view, role, colorName);
}

NamedColorRole::NamedColorRole(QWidget* view, QPalette::ColorRole role, QString colorName)
    : QObject(view), view_(view), role_(role), colorName_(std::move(colorName)) {
    view->installEventFilter(this);
    if (role == QPalette::Window) view->setAutoFillBackground(true);
    apply();
}

bool NamedColorRole::eventFilter(QObject* watched, QEvent* event) {
    // A new parent can bring the view under another style, hence ParentChange.
    if (watched == view_ && (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void NamedColorRole::apply() {
    const std::optional<QColor> color = ColorTable::shared().color(colorName_, ViewTraits::of(view_).userInterfaceStyle);
    // A name the table doesn't know leaves the present colour in place.
    if (!color) return;
    QPalette palette = view_->palette();
    // Setting a palette makes Qt send change events and repaint, so an equal colour stops here.
    if (palette.color(role_) == *color) return;
    palette.setColor(role_, *color);
    view_->setPalette(palette);
}

}  // namespace kuldar
