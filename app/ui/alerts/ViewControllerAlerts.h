#pragma once

#include "app/platform/Error.h"

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace kuldar {

class ViewController;

// The standard alerts every screen shows on itself (`showNoInternetConnectionWithMessage(*this,
// text, sender)`): application alert cards growing out of `sender` (a widget; anything else
// gives the screen's middle). None has a dismiss block, so a click outside closes the card
// without running a handler. Main thread only.

// "Sign In Required" with the caller's text; "Sign In Now" asks for the sign-in flow
// (loginTapped) and then closes every presented level down to the screen's presenter;
// "Maybe Later" does nothing more.
void showLoginGateWithActionString(ViewController& screen, const QString& actionString, QObject* sender);
// "Open Website?": "OK" runs the block (if any), then opens the address outside the application;
// "Cancel" opens nothing.
void showLeavingAppWarningWithURL(ViewController& screen, const QUrl& url, QObject* sender,
                                  std::function<void()> primaryAction = {});
// "No Internet Connection" with the caller's text and one "Got It!".
void showNoInternetConnectionWithMessage(ViewController& screen, const QString& message, QObject* sender);
// "Feature not enabled for this demo" with one centred "OK".
void showDemoAlertWithSender(ViewController& screen, QObject* sender);

// Reports that the sign-in gate was answered and posts ToggleLoginNotification.
void loginTapped(ViewController& screen);

}  // namespace kuldar
