/*
 * Forwards a screen's toast calls to ApplicationToast. The screen argument is not used, so the
 * calling screen makes no difference to the result.
 */
#include "app/ui/alerts/ViewControllerToast.h"

#include "app/ui/alerts/ApplicationToast.h"

namespace kuldar {

void showToast(ViewController&, const QString& message, const QImage& image) { ApplicationToast::showToast(message, image); }

void showToast(ViewController&, const QString& message, const QImage& image, double seconds) {
    ApplicationToast::showToast(message, image, seconds);
}

void hideToast(ViewController&) { ApplicationToast::hideToast(); }

}  // namespace kuldar
