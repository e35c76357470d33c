/*
 * Asks Qt for the focus widget at each call; nothing is stored.
 */
#include "app/ui/kit/inputs/ResponderFirstResponder.h"

#include <QApplication>

namespace kuldar {

QWidget* ResponderFirstResponder::currentFirstResponder() { return QApplication::focusWidget(); }

}  // namespace kuldar
