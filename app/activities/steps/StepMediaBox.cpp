/*
 * Reports the stored width as its size hint and asks for a new layout only when that width
 * changes.
 */
#include "app/activities/steps/StepMediaBox.h"

namespace kuldar {

void StepMediaBox::setBoxWidth(int width) {
    if (width == boxWidth_) return;
    boxWidth_ = width;
    updateGeometry();
}

QSize StepMediaBox::sizeHint() const { return {boxWidth_, QWidget::sizeHint().height()}; }

QSize StepMediaBox::minimumSizeHint() const { return {0, QWidget::minimumSizeHint().height()}; }

}  // namespace kuldar
