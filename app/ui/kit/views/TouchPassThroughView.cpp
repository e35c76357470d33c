#include "app/ui/kit/views/TouchPassThroughView.h"

#include <QChildEvent>
#include <QRegion>

namespace kuldar {

TouchPassThroughView::TouchPassThroughView(QWidget* parent) : QWidget(parent) { updateInputRegion(); }

bool TouchPassThroughView::takesPointer(const QWidget* child) {
    return !child->isHidden() && !child->testAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QWidget*> TouchPassThroughView::childViews() const { return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }

bool TouchPassThroughView::pointInside(QPoint point) const {
    for (const QWidget* child : childViews())
        if (takesPointer(child) && child->rect().contains(child->mapFromParent(point))) return true;
    return false;
}

// Qt delivers the pointer to a widget only inside its mask: the mask is the children that take
// it. An empty mask would mean no mask at all, so with none the whole view lets the pointer by.
void TouchPassThroughView::updateInputRegion() {
    QRegion region;
    for (const QWidget* child : childViews())
        if (takesPointer(child)) region += child->geometry();
    setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
    if (region.isEmpty()) clearMask();
    else setMask(region);
}

bool TouchPassThroughView::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            if (event->type() == QEvent::ChildAdded) child->installEventFilter(this);
            else child->removeEventFilter(this);
            updateInputRegion();
        }
    }
    return QWidget::event(event);
}

bool TouchPassThroughView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        updateInputRegion();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kuldar
