/*
 * Paints the whole quarter disc in the pad colour, then the stored mask over it in blue. Both
 * colours are looked up at paint time, so a trait change needs only a repaint.
 */
#include "app/drive/controls/SpeedSliderFill.h"

#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/SpeedSliderGeometry.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QPainter>

#include <utility>

namespace kuldar {

SpeedSliderFill::SpeedSliderFill(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Hides QWidget::setMask(): the path is only painted, and does not cut the widget's own shape.
void SpeedSliderFill::setMask(QPainterPath mask)
{
    mask_ = std::move(mask);
    update();
}

bool SpeedSliderFill::event(QEvent* event)
{
    if (ViewTraits::isTraitChange(event)) update();
    return QWidget::event(event);
}

void SpeedSliderFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(SpeedSliderGeometry::maskPath(height(), 1), joystickPadColor());
    painter.fillPath(mask_, TrovColor::quevBlue().toQColor());
}

}  // namespace kuldar
