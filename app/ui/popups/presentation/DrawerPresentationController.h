#pragma once

#include "app/ui/popups/presentation/BackdropPresentationController.h"
#include "app/ui/popups/presentation/DrawerType.h"

#include <functional>

namespace kuldar {

// The drawer's presentation: a dark translucent overlay behind the drawer (when the background
// should be blurred; without it nothing lies behind the drawer and taps outside it do nothing),
// the drawer's size and place by its type, and a tap on the overlay.
class DrawerPresentationController : public BackdropPresentationController {
    Q_OBJECT
public:
    // The overlay stands in for a dark blur of what lies behind.
    static QColor overlayColor();

    DrawerPresentationController(ViewController* presented, ViewController* presenting);

    DrawerType drawerType() const { return drawerType_; }
    void setDrawerType(DrawerType type) { drawerType_ = type; }
    double maxDimension() const { return maxDimension_; }
    void setMaxDimension(double maxDimension) { maxDimension_ = maxDimension; }
    bool shouldBlurBackground() const { return shouldBlurBackground_; }
    void setShouldBlurBackground(bool blur) { shouldBlurBackground_ = blur; }
    const std::function<void()>& dismissBlock() const { return dismissBlock_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // Null when there is none (not wanted, or removed).
    BackdropView* blurredView() const { return backdrop(); }

    void presentationTransitionWillBegin() override;
    QRect frameOfPresentedViewInContainerView() const override;
    QSize sizeForChildContentContainer(ViewController* child, QSize parentSize) const override;

    // A tap on the overlay: the dismiss block when there is one (the drawer stays), else the
    // drawer dismisses, animated.
    void dismiss() override;

private:
    DrawerType drawerType_ = DrawerType::Right;
    double maxDimension_ = -1;
    bool shouldBlurBackground_ = false;
    std::function<void()> dismissBlock_;
};

}  // namespace kuldar
