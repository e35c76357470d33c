#pragma once

#include "app/ui/kit/toast/ToastPosition.h"
#include "app/ui/kit/toast/ToastStyle.h"

namespace kuldar {

// The settings every toast shares unless its caller names its own: the style, how long a toast
// stays and where it stands. The application sets them once at start-up.
class ToastManager {
public:
    static const ToastStyle& sharedStyle();
    static void setSharedStyle(const ToastStyle& style);
    static double defaultDuration();  // seconds
    static void setDefaultDuration(double seconds);
    static ToastPosition defaultPosition();
    static void setDefaultPosition(const ToastPosition& position);
};

}  // namespace kuldar
