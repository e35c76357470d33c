#pragma once

#include "app/platform/TransitioningDelegate.h"
#include "app/ui/popups/presentation/DrawerType.h"

#include <functional>

namespace kuldar {

// The drawer presentation: the screen slides in from an edge over a dark overlay. Give the
// screen PresentationStyle::Custom and this delegate and present it animated; the presenting
// screen keeps the delegate while the drawer may be up. Bottom sheets are DrawerType::Bottom
// with maxDimension -1 (the whole height).
class DrawerTransitioningDelegate : public TransitioningDelegate {
public:
    // `maxDimension`: the largest width of a side drawer or height of a bottom one; 0 or less
    // means no limit.
    DrawerTransitioningDelegate(DrawerType drawerType, double maxDimension, bool shouldBlurBackground);

    DrawerType drawerType() const { return drawerType_; }
    double maxDimension() const { return maxDimension_; }
    bool shouldBlurBackground() const { return shouldBlurBackground_; }
    void setShouldBlurBackground(bool blur) { shouldBlurBackground_ = blur; }
    // Runs on a tap on the overlay instead of dismissing the drawer.
    const std::function<void()>& dismissBlock() const { return dismissBlock_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }

    std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented,
                                                                ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;

private:
    DrawerType drawerType_;
    double maxDimension_;
    bool shouldBlurBackground_;
    std::function<void()> dismissBlock_;
};

}  // namespace kuldar
