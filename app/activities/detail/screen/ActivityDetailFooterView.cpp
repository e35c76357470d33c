/*
 * Decides for each mouse or wheel event whether a button in the footer takes it or the target
 * beneath does. event() offers these events to passOn, which asks hitTest for a button under the
 * point; where there is none, it builds a copy in the receiver's coordinates and sends it there
 * directly. Over a button, or without a target, the event gets the usual QWidget handling.
 */
#include "app/activities/detail/screen/ActivityDetailFooterView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QWheelEvent>

namespace kuldar {

ActivityDetailFooterView::ActivityDetailFooterView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("activityDetailFooterView"));
}

// A button whose frame holds the point, among the row's direct children.
QWidget* ActivityDetailFooterView::buttonAt(const QWidget& row, const QPoint& point) {
    for (QObject* child : row.children()) {
        auto* button = qobject_cast<QAbstractButton*>(child);
        if (button && button->isVisible() && button->geometry().contains(point)) return button;
    }
    return nullptr;
}

QWidget* ActivityDetailFooterView::hitTest(const QPoint& point) const {
    for (QObject* child : children()) {
        auto* view = qobject_cast<QWidget*>(child);
        if (!view || !view->isVisible()) continue;
        if (auto* nested = qobject_cast<ActivityDetailFooterView*>(view)) return nested->hitTest(nested->mapFromParent(point));
        if (qobject_cast<QAbstractButton*>(view)) {
            if (view->geometry().contains(point)) return view;
            continue;
        }
        // A row of buttons (a widget laying out its children) is searched one level down.
        if (view->layout() && view->geometry().contains(point))
            if (QWidget* button = buttonAt(*view, view->mapFromParent(point))) return button;
    }
    return nullptr;
}

bool ActivityDetailFooterView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // Returning true marks the event as handled, so QWidget does not treat it a second time.
        if (passOn(event)) return true;
        break;
    default: break;
    }
    return QWidget::event(event);
}

// Sent to the deepest widget of the target under the point, in its own coordinates.
bool ActivityDetailFooterView::passOn(QEvent* event) {
    // event() lets in only mouse and wheel events, and in Qt 6 both derive from QSinglePointEvent,
    // so the cast holds.
    auto* pointer = static_cast<QSinglePointEvent*>(event);
    const QPoint local = pointer->position().toPoint();
    if (!target_ || hitTest(local)) return false;
    // Global coordinates join the two widgets, which need not share a parent.
    const QPoint global = mapToGlobal(local);
    QWidget* receiver = target_->childAt(target_->mapFromGlobal(global));
    // childAt gives null where the target has no child; the target itself then takes the event.
    if (!receiver) receiver = target_;
    const QPointF at = receiver->mapFromGlobal(QPointF(global));
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                              wheel->modifiers(), wheel->phase(), wheel->inverted());
        // sendEvent delivers before it returns and takes no ownership, so the copy can live on the
        // stack.
        QCoreApplication::sendEvent(receiver, &forwarded);
        return true;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QMouseEvent forwarded(event->type(), at, at, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
    QCoreApplication::sendEvent(receiver, &forwarded);
    return true;
}

}  // namespace kuldar
