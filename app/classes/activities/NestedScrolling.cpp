/*
 * Keeps an on/off switch for each scroll area as a dynamic property on the area itself, and acts
 * on it in an event filter on the area's viewport. The filter holds back wheel events and nothing
 * else, so moving the scroll bar from code still works while scrolling is off. The takeover rule
 * is plain arithmetic and keeps no state.
 */
#include "app/classes/activities/NestedScrolling.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPointer>
#include <QWheelEvent>

namespace kuldar {

namespace {

const char* const enabledProperty = "kuldarScrollEnabled";

// Takes the wheel from a scroll area whose scrolling is off and gives it to the one around it.
class WheelPasser : public QObject {
public:
    explicit WheelPasser(QAbstractScrollArea* area) : QObject(area), area_(area) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !area_ || NestedScrolling::isScrollEnabled(*area_)) return false;
        for (QWidget* outer = area_->parentWidget(); outer; outer = outer->parentWidget()) {
            auto* around = qobject_cast<QAbstractScrollArea*>(outer);
            if (!around) continue;
            auto* wheel = static_cast<QWheelEvent*>(event);
            // The event's local position belongs to the inner viewport, so it is worked out anew
            // for the receiving one; the global position stays the same.
            const QPointF at = around->viewport()->mapFromGlobal(wheel->globalPosition());
            QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(around->viewport(), &passed);
            // The nearest enclosing scroll area gets the wheel; if its own scrolling is off, its
            // filter passes the event further out.
            break;
        }
        // The event is consumed even when no outer area was found, so an area that is switched off
        // stays still.
        return true;
    }

private:
    QPointer<QAbstractScrollArea> area_;
};

}  // namespace

bool NestedScrolling::listTakesOver(double pageOffset, int sections, double headerHeight, double firstRowHeight) {
    // With headers of 40 and a first row of 200, two sections give 40 * 2 + 200 = 280, so the list
    // takes over from offset 280. One section gives 40, and the row height is ignored.
    double passed = headerHeight * sections;
    if (sections >= 2) passed += firstRowHeight;
    return passed <= pageOffset;
}

void NestedScrolling::setScrollEnabled(QAbstractScrollArea& area, bool enabled) {
    // An invalid property means this area was never switched before, so the filter is installed
    // just once. The test must come before setProperty, which makes the property valid. The area
    // owns the filter as its parent.
    if (!area.property(enabledProperty).isValid()) area.viewport()->installEventFilter(new WheelPasser(&area));
    area.setProperty(enabledProperty, enabled);
}

bool NestedScrolling::isScrollEnabled(const QAbstractScrollArea& area) {
    const QVariant enabled = area.property(enabledProperty);
    // An area that was never switched counts as enabled.
    return !enabled.isValid() || enabled.toBool();
}

}  // namespace kuldar
