/*
 * Recolours a pill from an event filter installed on it; as the pill's child, the object is
 * destroyed with it, so button_ stays valid.
 */
#include "app/browse/filters/FilterButtonGround.h"

#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>

namespace kuldar {

FilterButtonGround::FilterButtonGround(SelectRobotButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
    apply();
}

bool FilterButtonGround::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show)) apply();
    return QObject::eventFilter(watched, event);
}

void FilterButtonGround::apply() {
    const std::optional<TrovColor> ground = TrovColor::filterBackgroundColor();
    // White stands in when the named colour yields nothing.
    const QColor colour = ground ? QColor(*ground) : QColor(Qt::white);
    // An unchanged colour is not set again, which spares repeated show events the work.
    if (colour != button_->backgroundColor()) button_->setBackgroundColor(colour);
}

}  // namespace kuldar
