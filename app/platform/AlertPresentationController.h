#pragma once

#include "app/platform/PopoverPresentationController.h"

namespace kuldar {

class UIAlertController;

// Where a system-style alert stands and what lies around it: an alert in the middle over a light
// dimming, a phone's action sheet at the bottom edge over a darker one, a tablet's action sheet
// as a popover at its anchor. Every click outside it goes to the alert (outsideClicked).
class AlertPresentationController : public PopoverPresentationController {
    Q_OBJECT
public:
    enum class Placement { Centred, Bottom, Anchored };

    AlertPresentationController(UIAlertController* presented, ViewController* presenting, Placement placement);

    Placement placement() const { return placement_; }
    // Null for a popover, which dims nothing.
    QWidget* dimmingView() const { return dimming_; }

    void presentationTransitionWillBegin() override;
    void containerViewWillLayoutSubviews() override;
    QRect frameOfPresentedViewInContainerView() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Placement placement_;
    QPointer<QWidget> dimming_;
};

}  // namespace kuldar
