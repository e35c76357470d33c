#pragma once

#include "app/platform/PresentationController.h"
#include "app/ui/popups/presentation/BackdropView.h"
#include "app/ui/popups/presentation/DrawerType.h"

#include <QPointer>

#include <functional>

namespace kuldar {

// The drawer's presentation: a dark translucent overlay behind the drawer (when the background
// should be blurred; without it nothing lies behind the drawer and taps outside it do nothing),
// the drawer's size and place by its type, and a tap on the overlay.
class DrawerPresentationController : public PresentationController {
    Q_OBJECT
public:
    DrawerPresentationController(ViewController* presented, ViewController* presenting);
    ~DrawerPresentationController() override;

    // The overlay stands in for a dark blur of what lies behind.
    static QColor overlayColor();

    DrawerType drawerType() const { return drawerType_; }
    void setDrawerType(DrawerType type) { drawerType_ = type; }
    double maxDimension() const { return maxDimension_; }
    void setMaxDimension(double maxDimension) { maxDimension_ = maxDimension; }
    bool shouldBlurBackground() const { return shouldBlurBackground_; }
    void setShouldBlurBackground(bool blur) { shouldBlurBackground_ = blur; }
    const std::function<void()>& dismissBlock() const { return dismissBlock_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // Null when there is none (not wanted, or removed).
    BackdropView* blurredView() const { return blurredView_; }

    void presentationTransitionWillBegin() override;
    void presentationTransitionDidEnd(bool completed) override;
    void dismissalTransitionWillBegin() override;
    void dismissalTransitionDidEnd(bool completed) override;
    void containerViewWillLayoutSubviews() override;
    QRect frameOfPresentedViewInContainerView() const override;
    QSize sizeForChildContentContainer(ViewController* child, QSize parentSize) const override;

    // A tap on the overlay: the dismiss block when there is one (the drawer stays), else the
    // drawer dismisses, animated.
    void dismiss();

private:
    DrawerType drawerType_ = DrawerType::Right;
    double maxDimension_ = -1;
    bool shouldBlurBackground_ = false;
    std::function<void()> dismissBlock_;
    QPointer<BackdropView> blurredView_;
};

}  // namespace kuldar
