#pragma once

#include "app/platform/Error.h"

#include <QString>

#include <optional>

namespace kuldar {

class ViewController;

// How every screen reports work in progress and its outcome: the process's one progress HUD
// (ProgressHud), called on the screen itself (`startActivityWithText(*this, text)`). Whichever
// screen calls, the same HUD changes.
//
// A result (success or error) closes when the user clicks it, an activity or progress HUD only
// with stopActivity or the next HUD call. The HUD's notices are observed for the screen that made
// the last HUD call, from that call until the HUD has gone; the next HUD call of any screen takes
// the observation over (the HUD is one, so a click is answered once, for the display it hit).
// Main thread only.

// The indefinite activity, with the default look taken from the screen's light or dark style:
// that look stays for every later HUD display until the next call of this.
void startActivityWithText(ViewController& screen, const QString& text);
// Replaces the text of the HUD up, or starts an activity when none is.
void updateActivityWithText(ViewController& screen, const QString& text);
void stopActivity(ViewController& screen);
void dismissHud(ViewController& screen);
// The HUD's default style: dark in a dark screen, light otherwise.
void appleDefaultStyleForHud(ViewController& screen);
void showSuccess(ViewController& screen, const QString& text);
// An error of code 401 (an expired sign-in, which the service announces itself), a cancellation
// (-999: a load its owner dropped) and a store write whose refusal brought the store's own alert
// only close the HUD. A refusal told before shows the store's shorter notice; otherwise the HUD's
// error shows the custom message, else the error's message, else "An unexpected error has occurred.".
void showError(ViewController& screen, const std::optional<Error>& error);
void showError(ViewController& screen, const std::optional<Error>& error, const std::optional<QString>& customMessage);
void showProgress(ViewController& screen, double progress, const QString& status);

// Observes the HUD's disappearance for the screen, and with `touchClosesHud` its clicks too,
// each answered by closing the HUD; whatever was observed before (for any screen) is dropped.
void registerForHudNotifications(ViewController& screen, bool touchClosesHud);
void hudDidDisappear(ViewController& screen);
// Drops the screen's observation (nothing when another screen holds it).
void deregisterForHudNotifications(ViewController& screen);
// Whether the screen observes the HUD now, and whether its clicks close it.
bool isRegisteredForHudNotifications(const ViewController& screen);
bool hudTouchClosesHud();

}  // namespace kuldar
