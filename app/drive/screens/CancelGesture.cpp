/*
 * Switches a recognizer off and on, leaving it enabled even if it was disabled before.
 */
#include "app/drive/screens/CancelGesture.h"

#include "app/platform/GestureRecognizer.h"

namespace kuldar {

void cancel(GestureRecognizer& recognizer) {
    recognizer.setEnabled(false);
    recognizer.setEnabled(true);
}

}  // namespace kuldar
