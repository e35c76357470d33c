#pragma once

#include "app/ui/screens/NavigationController.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <functional>

namespace kuldar {

// The stack of the robot connection screens (storyboard "Connection"): presented, it pops out as
// a card over the dimmed window. A tap on the dimming runs the dismiss callback when a screen of
// the stack set one (the available-robots screen stops scanning first), else closes the card.
class ConnectionNavigationController : public NavigationController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ConnectionNavigation");
    static constexpr QSize cardSize{560, 660};
    // At most this share of the key window, when it is smaller.
    static constexpr double windowShare = 0.9;

    explicit ConnectionNavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);

    const std::function<void()>& dismissCallback() const { return dismissCallback_; }
    void setDismissCallback(std::function<void()> callback) { dismissCallback_ = std::move(callback); }
    // What a tap on the dimming does.
    void dimmingTapped();

private:
    ModalTransitioningDelegate transitions_;
    std::function<void()> dismissCallback_;
};

}  // namespace kuldar
