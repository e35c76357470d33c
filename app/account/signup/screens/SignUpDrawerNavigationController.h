#pragma once

#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

// The sign-up flow in a side drawer over the sign-in screen, on the quevBlue to quevTeal
// gradient. A click beside it closes it at once while the flow has gone no further than one
// screen past the account type; deeper in, a sheet asks first whether to discard what was typed
// (on the verification screen, whether to leave an account that still needs activating).
class SignUpDrawerNavigationController : public DrawerNavigationController {
    Q_OBJECT
public:
    static constexpr int stackDepthThatAsks = 3;

    explicit SignUpDrawerNavigationController(ViewController* root = nullptr);

    std::unique_ptr<PresentationController> presentationController(ViewController* presented, ViewController* presenting,
                                                                   ViewController* source) override;
    // The backdrop's request to close the drawer.
    void dismissRequested();
    // The sheet's message for the screen on top.
    QString discardMessage() const;

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;
    std::unique_ptr<TransitionAnimator> animatorForOperation(Operation operation, ViewController* from, ViewController* to) override;
};

}  // namespace kuldar
