/*
 * Opens the configured Clever address and checks the page's navigations for Clever's answer before
 * they load. CleverRedirect sorts each address; a sign-in redirect is handed to finished_ and
 * closes the page, while ordinary addresses go on to the base browser's own decision. Closing by
 * hand leaves without calling finished_, so the flow hears nothing of it.
 */
#include "app/account/clever/CleverWebBrowserViewController.h"

#include "app/account/clever/CleverRedirect.h"
#include "app/account/oauth/SignInConfiguration.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/web/WebView.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

CleverWebBrowserViewController::CleverWebBrowserViewController(QWidget* parent) : WebBrowserViewController(parent) {}

QUrl CleverWebBrowserViewController::configuredAddress() {
    const std::optional<ConfigModel>& model = ConfigManager::sharedInstance().configModel();
    // Empty until there is a configuration model. CleverRedirect then recognizes no sign-in
    // redirect, only the family host.
    return model ? QUrl(model->cleverUrl) : QUrl();
}

void CleverWebBrowserViewController::viewDidLoad() {
    // The host and the address are set before the base class's viewDidLoad(), so they are in place
    // for whatever it starts.
    familyHost_ = SignInConfiguration::active().cleverFamilyHost;
    setDefaultURL(configuredAddress());
    WebBrowserViewController::viewDidLoad();
}

WebView* CleverWebBrowserViewController::makeWebView(QWidget* container) {
    return new WebView(container, nullptr, WebView::DataStore::OffTheRecord);
}

WebNavigationPolicy CleverWebBrowserViewController::decidePolicyForNavigationAction(WebView& webView, const WebNavigationAction& action) {
    // With a configured path of /clever, the path /clever/abc/student on the same origin is a
    // sign-in with token abc and type student; /clever/abc alone is incomplete.
    const CleverRedirect redirect = CleverRedirect::classify(action.url, configuredAddress(), familyHost_);
    switch (redirect.kind) {
    case CleverRedirect::Kind::FamilyAccount:
        if (PopupViewControllerAnimation* popup = PopupFactory::genericPopupWithTitle(
                localized(QStringLiteral("Error")), localized(QStringLiteral("Feature not supported")), localized(QStringLiteral("OK"))))
            popup->showFromWindowAnimated(true);
        return WebNavigationPolicy::Cancel;
    case CleverRedirect::Kind::SignIn:
        // The token is handed over before the page starts to close. Cancelling then keeps the
        // browser from loading the address that carries it.
        if (finished_) finished_(redirect.token, redirect.type, std::nullopt);
        leave();
        return WebNavigationPolicy::Cancel;
    case CleverRedirect::Kind::Incomplete:
        // With no token and type to pass on, the page stays open where it was.
        return WebNavigationPolicy::Cancel;
    case CleverRedirect::Kind::Other:
        break;
    }
    return WebBrowserViewController::decidePolicyForNavigationAction(webView, action);
}

void CleverWebBrowserViewController::dismissTapped() {
    if (WebView* view = webView()) view->stopLoading();
    leave();
}

// The page is done once the redirect came: back to the screen that opened it.
void CleverWebBrowserViewController::leave() {
    UINavigationController* stack = navigationController();
    // Pops only when this page is on top and has a screen beneath it, since a pop takes whatever
    // is on top. Otherwise a presented page is dismissed, and one that is neither stays.
    if (stack && stack->topViewController() == this && stack->viewControllers().size() > 1)
        stack->popViewController(true);
    else if (presentingViewController())
        dismiss(true);
}

}  // namespace kuldar
