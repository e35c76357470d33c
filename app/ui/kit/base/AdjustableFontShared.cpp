#include "app/ui/kit/base/AdjustableFontShared.h"

#include "app/platform/TraitCollection.h"

namespace kuldar {

namespace {

// The larger the device, the more room the steps have to grow into. The desktop is asked first:
// it also counts as the tablet idiom.
double growth(double desktop, double tablet) {
    if (Device::isDesktop()) return desktop;
    if (Device::isPad()) return tablet;
    return 0;
}

}  // namespace

double AdjustableFontShared::adjustedFontSizeFor(CanvasActivityDisplayMode mode, double originalSize) {
    switch (mode) {
    case CanvasActivityDisplayMode::Split: return originalSize + growth(4, 2);
    case CanvasActivityDisplayMode::StepsOnly: return originalSize + growth(8, 4);
    default: return originalSize;
    }
}

double AdjustableFontShared::adjustedScaleFactorFontSizeFor(CanvasActivityDisplayMode mode, double originalSize) {
    switch (mode) {
    case CanvasActivityDisplayMode::Split: return originalSize * scaleFactorSplit();
    case CanvasActivityDisplayMode::StepsOnly: return originalSize * scaleFactor();
    default: return originalSize;
    }
}

}  // namespace kuldar
