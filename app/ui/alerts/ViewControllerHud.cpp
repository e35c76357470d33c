/*
 * Puts results, activities and progress on the one ProgressHud and remembers which screen observes
 * it. Each function that puts up a new display registers its screen first, which drops the
 * registration before it, and then tells ProgressHud what to show. Closing does not undo the
 * registration: the HUD's disappearance notice does, through hudDidDisappear.
 */
#include "app/ui/alerts/ViewControllerHud.h"

#include "app/platform/FutureEnding.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QPointer>

#include <vector>

namespace kuldar {

namespace {

constexpr int expiredSignInCode = 401;

// The one observation of the one HUD: for which screen, and the observers' tokens. The observers
// have the screen as context, so they go with it.
struct HudObservation {
    QPointer<ViewController> screen;
    std::vector<NotificationCenter::Token> tokens;
    bool touchClosesHud = false;
};

HudObservation& observation() {
    static HudObservation current;
    return current;
}

// The tokens go back to the notification center before the record is reset, because the reset
// discards them and the observers could then no longer be removed from here.
void dropObservation() {
    HudObservation& current = observation();
    for (NotificationCenter::Token token : current.tokens) NotificationCenter::defaultCenter().removeObserver(token);
    current = HudObservation();
}

}  // namespace

void registerForHudNotifications(ViewController& screen, bool touchClosesHud) {
    // Dropping comes first even when the same screen registers again; otherwise observers would
    // pile up and one click would be answered several times.
    dropObservation();
    HudObservation& current = observation();
    current.screen = &screen;
    current.touchClosesHud = touchClosesHud;
    auto& center = NotificationCenter::defaultCenter();
    // The guard turns null when the screen is destroyed, so a notice that still arrives does
    // nothing instead of using a dead reference.
    const QPointer<ViewController> guard(&screen);
    if (touchClosesHud)
        current.tokens.push_back(center.addObserver(ProgressHud::didReceiveTouchEventNotification, &screen,
                                                    [guard](const Notification&) {
                                                        if (guard) dismissHud(*guard);
                                                    }));
    current.tokens.push_back(center.addObserver(ProgressHud::didDisappearNotification, &screen, [guard](const Notification&) {
        if (guard) hudDidDisappear(*guard);
    }));
}

void hudDidDisappear(ViewController& screen) { deregisterForHudNotifications(screen); }

void deregisterForHudNotifications(ViewController& screen) {
    if (observation().screen == &screen) dropObservation();
}

bool isRegisteredForHudNotifications(const ViewController& screen) { return observation().screen == &screen; }

// False once the screen is destroyed, even while the flag is still set.
bool hudTouchClosesHud() { return observation().screen && observation().touchClosesHud; }

void appleDefaultStyleForHud(ViewController& screen) {
    const bool dark = screen.traitCollection().userInterfaceStyle == InterfaceStyle::Dark;
    ProgressHud::setDefaultStyle(dark ? HudStyle::Dark : HudStyle::Light);
}

void startActivityWithText(ViewController& screen, const QString& text) {
    registerForHudNotifications(screen, false);
    appleDefaultStyleForHud(screen);
    ProgressHud::show(text);
}

void updateActivityWithText(ViewController& screen, const QString& text) {
    // With a HUD up only its text changes: registration and style stay, so a result that closes on
    // a click still does.
    if (ProgressHud::isVisible()) ProgressHud::setStatus(text);
    else startActivityWithText(screen, text);
}

void stopActivity(ViewController& screen) { dismissHud(screen); }

void dismissHud(ViewController&) { ProgressHud::dismiss(); }

void showSuccess(ViewController& screen, const QString& text) {
    registerForHudNotifications(screen, true);
    ProgressHud::showSuccess(text);
}

void showError(ViewController& screen, const std::optional<Error>& error) { showError(screen, error, std::nullopt); }

void showError(ViewController& screen, const std::optional<Error>& error, const std::optional<QString>& customMessage) {
    // Registered before the early return too, so that the disappearance that follows is observed
    // for this screen.
    registerForHudNotifications(screen, true);
    // The store's alert says the first refusal of a full or read-only disk; each later one is said
    // here, shorter.
    const std::optional<StoreWriteFailures::Cause> refused = error ? StoreWriteFailures::markedCause(*error) : std::nullopt;
    if ((error && (error->code() == expiredSignInCode || Futures::isCancellation(*error))) ||
        (refused && StoreWriteFailures::broughtAlert(*error))) {
        stopActivity(screen);
        return;
    }
    // The first source that has text wins. A marked store failure goes before the custom message,
    // and an empty custom message counts as none: with "" and an error saying "Disk busy", the HUD
    // shows "Disk busy".
    QString message;
    if (refused) message = StoreWriteFailures::notice(*refused);
    else if (customMessage && !customMessage->isEmpty()) message = *customMessage;
    else if (error && !error->message().isEmpty()) message = error->message();
    else message = localized(QStringLiteral("An unexpected error has occurred."));
    ProgressHud::showError(message);
}

void showProgress(ViewController& screen, double progress, const QString& status) {
    registerForHudNotifications(screen, false);
    ProgressHud::showProgress(static_cast<float>(progress), status);
}

}  // namespace kuldar
