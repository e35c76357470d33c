/*
 * Places one widget by a rule: follow installs the follower as event filter on the watched
 * widgets, and their geometry events lead back to apply. The target owns its follower as a child
 * object.
 */
#include "app/ui/kit/views/GeometryFollower.h"

#include <QEvent>
#include <QWidget>

namespace kuldar {

GeometryFollower* GeometryFollower::follow(QWidget* target, const QList<QWidget*>& watched, Rule rule) {
    // Only direct children are searched, so followers that belong to widgets inside the target
    // stay alive.
    delete target->findChild<GeometryFollower*>(QString(), Qt::FindDirectChildrenOnly);
    auto* follower = new GeometryFollower(target, std::move(rule));
    for (QWidget* widget : watched)
        if (widget) widget->installEventFilter(follower);
    follower->apply();
    return follower;
}

GeometryFollower::GeometryFollower(QWidget* target, Rule rule) : QObject(target), target_(target), rule_(std::move(rule)) {}

void GeometryFollower::apply() {
    if (target_) target_->setGeometry(rule_());
}

bool GeometryFollower::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kuldar
