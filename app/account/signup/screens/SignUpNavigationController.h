#pragma once

#include "app/ui/screens/NavigationController.h"

namespace kuldar {

// The sign-up flow full screen, on the quevBlue to quevTeal gradient.
class SignUpNavigationController : public NavigationController {
    Q_OBJECT
public:
    explicit SignUpNavigationController(ViewController* root = nullptr);

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;
    std::unique_ptr<TransitionAnimator> animatorForOperation(Operation operation, ViewController* from, ViewController* to) override;
};

}  // namespace kuldar
