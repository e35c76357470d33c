/*
 * Builds the application's standard alerts from localized texts and actions and shows each on the
 * screen it is given. Each function returns once its alert has been asked to show; the choice
 * arrives later, through the handlers stored in the actions. Signing in is not done here:
 * loginTapped records the tap and posts a notification for others to act on.
 */
#include "app/ui/alerts/ViewControllerAlerts.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/controller/LinkOpener.h"

#include <QPointer>

namespace kuldar {

namespace {
// The English title is also the key for the string table, so rewording one here changes which
// entry is looked up. An action without a handler runs nothing of its own.
AlertActionPtr action(const char* title, int style, AlertAction::Handler handler = {}) {
    return AlertAction::actionWithTitle(localized(QString::fromUtf8(title)), style, std::move(handler));
}
}  // namespace

void showLoginGateWithActionString(ViewController& screen, const QString& actionString, QObject* sender) {
    // The handler runs after this function has returned, when the screen may already be deleted;
    // the QPointer is null then and the tap does nothing.
    const QPointer<ViewController> guard(&screen);
    auto signIn = action("Sign In Now", AlertAction::Default, [guard] {
        if (!guard) return;
        // The request goes out while the screen still exists; closing the levels afterwards may
        // take it away.
        loginTapped(*guard);
        closeAllPresentingViewControllers(*guard);
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("Sign In Required")), actionString,
                                                                {}, std::move(signIn), action("Maybe Later", AlertAction::Cancel))
        ->showFromViewController(&screen, sender);
}

void showLeavingAppWarningWithURL(ViewController& screen, const QUrl& url, QObject* sender,
                                  std::function<void()> primaryAction) {
    // The address and the block are captured by value, because the references and parameters of
    // this call are gone by the time OK is clicked.
    auto ok = action("OK", AlertAction::Default, [url, primaryAction = std::move(primaryAction)] {
        // An empty std::function throws when called, so the default argument has to be tested for.
        if (primaryAction) primaryAction();
        LinkOpener::open(url, nullptr);
    });
    // The site's name is localized separately and put in place of %@, so a translation can move it
    // within the sentence.
    const QString message =
        localizedFormat(QStringLiteral("You can only view this on the %@ website. Would you like to leave the app?"),
                        {localized(QStringLiteral("Kuldar Quev"))});
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("Open Website?")), message, {},
                                                                std::move(ok), action("Cancel", AlertAction::Cancel))
        ->showFromViewController(&screen, sender);
}

void showNoInternetConnectionWithMessage(ViewController& screen, const QString& message, QObject* sender) {
    GenericAlertViewController::singleButtonAlertControllerWithTitle(localized(QStringLiteral("No Internet Connection")),
                                                                     message, {}, action("Got It!", AlertAction::Default))
        ->showFromViewController(&screen, sender);
}

void showDemoAlertWithSender(ViewController& screen, QObject* sender) {
    // An empty title and a null second action leave only the message and one button.
    GenericAlertViewController::genericAlertControllerWithTitle(QString(),
                                                                localized(QStringLiteral("Feature not enabled for this demo")),
                                                                {}, action("OK", AlertAction::Default), nullptr)
        ->showFromViewController(&screen, sender);
}

void loginTapped(ViewController&) {
    QVariantMap properties;
    const std::optional<QString> from = Analytics::word(&PropertyKey::from);
    const std::optional<QString> gate = Analytics::word(&PropertyValue::signInGate);
    // The property is added only when both words are there; the event is tracked either way, with
    // an empty map if one is lacking.
    if (from && gate) properties.insert(*from, *gate);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signInTapped), properties);
    NotificationCenter::defaultCenter().post(ToggleLoginNotification);
}

}  // namespace kuldar
