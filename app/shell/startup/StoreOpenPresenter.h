#pragma once

#include <QString>

#include <functional>

namespace kuldar {

// How the start-up's store check speaks to the user: a progress HUD while a busy store is waited
// for, an alert that asks to try again or quit, a notice to acknowledge, and quitting. The
// application's (ApplicationStoreOpenPresenter) lays them over the splash; tests record them.
class StoreOpenPresenter {
public:
    virtual ~StoreOpenPresenter() = default;

    virtual void showWaiting(const QString& status) = 0;
    virtual void hideWaiting() = 0;
    // `choice` runs once with true for Try Again, false for Quit.
    virtual void askRetryOrQuit(const QString& message, std::function<void(bool retry)> choice) = 0;
    // `acknowledged` runs once the user has closed the notice.
    virtual void tell(const QString& message, std::function<void()> acknowledged) = 0;
    virtual void quit() = 0;
};

}  // namespace kuldar
