#pragma once

#include <QPoint>

class QWidget;

namespace kuldar::test {

// A click (press and release of the left button) at a point of a shown top-level widget, given
// to its window the way the system gives it, so it reaches whatever widget lies on top there.
void clickAt(QWidget& window, QPoint at);

}  // namespace kuldar::test
