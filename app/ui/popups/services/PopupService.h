#pragma once

#include "app/foundation/core/AppConfigType.h"

#include <functional>

namespace kuldar {

class PopupViewController;

// A small exchange of one or more factory popups over the key window, whose end is reported
// through one completion. Screens keep a service in a member, made when they load, and call it
// when the user asks for the feature.
class PopupService {
public:
    using Completion = std::function<void()>;

    virtual ~PopupService() = default;

    // The popup the service holds now; none once it is gone.
    virtual PopupViewController* popup() const = 0;
    virtual void setPopup(PopupViewController* popup) = 0;
    // Called when the exchange ends through dismiss().
    virtual Completion completion() const = 0;
    virtual void setCompletion(Completion completion) = 0;
    // Shows the service's popup for the feature if it applies; true when it applies.
    virtual bool showWith(AppConfigType type) = 0;
    // Starts the exchange.
    virtual void show() = 0;
    // Ends the exchange.
    virtual void dismiss() = 0;
};

}  // namespace kuldar
