#pragma once

#include "app/shell/startup/StoreOpenPresenter.h"

namespace kuldar {

class UIAlertController;

// The start-up's store messages over the key window's root screen (the splash): the progress HUD
// and system-style alerts, since nothing of the application's own is made yet.
class ApplicationStoreOpenPresenter : public StoreOpenPresenter {
public:
    void showWaiting(const QString& status) override;
    void hideWaiting() override;
    void askRetryOrQuit(const QString& message, std::function<void(bool retry)> choice) override;
    void tell(const QString& message, std::function<void()> acknowledged) override;
    void quit() override;

private:
    static void present(UIAlertController* alert);
};

}  // namespace kuldar
