/*
 * Passes mouse and wheel events that reach the container itself on to the scroll view's viewport,
 * where a scroll area expects its input. Each event is rebuilt with its position in the viewport's
 * coordinates and delivered at once, and the answer is copied back to the original. Without a
 * scroll view, the default QWidget handling applies.
 */
#include "app/ui/kit/views/ScrollViewContainer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace kuldar {

QWidget* ScrollViewContainer::hitTest(QPoint point) const {
    if (!rect().contains(point)) return nullptr;
    if (QWidget* child = childAt(point)) return child;
    // May be null, as the QPointer clears itself when the scroll view is destroyed.
    return scrollView_;
}

bool ScrollViewContainer::forward(QMouseEvent* event) {
    if (!scrollView_) return false;
    QWidget* viewport = scrollView_->viewport();
    // Going through the global position works wherever the two widgets sit in the window; the
    // result may lie outside the viewport.
    const QPointF local = viewport->mapFromGlobal(event->globalPosition());
    QMouseEvent moved(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(viewport, &moved);
    // An event the viewport ignored stays ignored here, so Qt can offer it to the container's
    // parent.
    event->setAccepted(moved.isAccepted());
    // True means delivered, not accepted, so the base handler is skipped either way.
    return true;
}

void ScrollViewContainer::mousePressEvent(QMouseEvent* event) {
    if (!forward(event)) QWidget::mousePressEvent(event);
}

void ScrollViewContainer::mouseMoveEvent(QMouseEvent* event) {
    if (!forward(event)) QWidget::mouseMoveEvent(event);
}

void ScrollViewContainer::mouseReleaseEvent(QMouseEvent* event) {
    if (!forward(event)) QWidget::mouseReleaseEvent(event);
}

void ScrollViewContainer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!forward(event)) QWidget::mouseDoubleClickEvent(event);
}

void ScrollViewContainer::wheelEvent(QWheelEvent* event) {
    if (!scrollView_) {
        QWidget::wheelEvent(event);
        return;
    }
    QWidget* viewport = scrollView_->viewport();
    QWheelEvent moved(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                      event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(), event->pointingDevice());
    QCoreApplication::sendEvent(viewport, &moved);
    event->setAccepted(moved.isAccepted());
}

}  // namespace kuldar
