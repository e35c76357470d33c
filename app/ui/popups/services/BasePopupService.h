#pragma once

#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/services/PopupService.h"

#include <QObject>
#include <QPointer>

namespace kuldar {

// What every popup service shares. The service owns the popups it shows: each deletes itself once
// it has gone from the screen, so `popup` is cleared when the exchange ends, whichever way it
// ends; those still up when the service goes are deleted with it. The popups' buttons reach the
// service weakly: the screen that owns the service decides how long it lives.
class BasePopupService : public QObject, public PopupService {
    Q_OBJECT
public:
    explicit BasePopupService(QObject* parent = nullptr);
    ~BasePopupService() override;

    PopupViewController* popup() const override { return popup_; }
    void setPopup(PopupViewController* popup) override { popup_ = popup; }
    Completion completion() const override { return completion_; }
    void setCompletion(Completion completion) override { completion_ = std::move(completion); }
    // Shows nothing.
    bool showWith(AppConfigType type) override;
    // Does nothing.
    void show() override;
    // Dismisses the popup, if there is one, then calls the completion at once, while the popup's
    // dismissal is still under way.
    void dismiss() override;

protected:
    // Shows the popup over the key window, animated, and lets it delete itself once it has gone;
    // without a key window it is deleted at once. Nothing for none.
    static void present(PopupViewController* popup);

private:
    QPointer<PopupViewController> popup_;
    Completion completion_;
};

}  // namespace kuldar
