/*
 * Holds the one set of toast settings that the whole process shares.
 */
#include "app/ui/kit/toast/ToastManager.h"

namespace kuldar {

namespace {
struct Shared {
    ToastStyle style;
    double duration = 3.0;
    ToastPosition position = ToastPosition::bottom();
};

// Built on the first call and not at program start, so the default style asks QGuiApplication for
// its font no earlier than someone needs the settings.
Shared& shared() {
    static Shared settings;
    return settings;
}
}  // namespace

const ToastStyle& ToastManager::sharedStyle() { return shared().style; }
void ToastManager::setSharedStyle(const ToastStyle& style) { shared().style = style; }
double ToastManager::defaultDuration() { return shared().duration; }
void ToastManager::setDefaultDuration(double seconds) { shared().duration = seconds; }
ToastPosition ToastManager::defaultPosition() { return shared().position; }
void ToastManager::setDefaultPosition(const ToastPosition& position) { shared().position = position; }

}  // namespace kuldar
