/*
 * Makes an empty screen that paints no background, so what lies beneath shows through.
 */
#include "app/ui/screens/PresentSensorViewController.h"

namespace kuldar {

PresentSensorViewController::PresentSensorViewController(QWidget* parent) : AppViewController(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

}  // namespace kuldar
