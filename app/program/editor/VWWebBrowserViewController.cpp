/*
 * Opens a configured page and keeps offering it the program's code until the script call succeeds.
 * A timer started in viewDidLoad() leads to loadProgram(), whose answer either stops the timer or
 * starts another round. A reload begins that cycle again, disappearing stops it, and both ways of
 * closing report to the delegate first.
 */
#include "app/program/editor/VWWebBrowserViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PageName.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/EditorScript.h"
#include "app/program/editor/VWWebBrowserDelegate.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

}  // namespace

VWWebBrowserViewController::VWWebBrowserViewController(QWidget* parent) : WebBrowserViewController(parent) {}

VWWebBrowserViewController::~VWWebBrowserViewController() = default;

QString VWWebBrowserViewController::virtualWorldUrl() const {
    const std::optional<ConfigModel>& configuration = ConfigManager::sharedInstance().configModel();
    return configuration ? configuration->virtualWorldUrl : QString();
}

std::optional<QString> VWWebBrowserViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::virtualCanvas); }

void VWWebBrowserViewController::setWebView(WebView* webView) {
    WebBrowserViewController::setWebView(webView);
    // Whatever the opener set, the page is the virtual world's.
    const QUrl address(virtualWorldUrl(), QUrl::StrictMode);
    // A missing, malformed or relative address, such as "world/index.html" with no scheme, gives
    // an empty default URL.
    setDefaultURL(address.isValid() && !address.isRelative() ? address : QUrl());
}

void VWWebBrowserViewController::viewDidLoad() {
    WebBrowserViewController::viewDidLoad();
    startLoadTimer();
}

void VWWebBrowserViewController::viewDidDisappear(bool animated) {
    loadTimer_.stop();
    WebBrowserViewController::viewDidDisappear(animated);
}

void VWWebBrowserViewController::startLoadTimer() {
    loadTimer_.start(loadInterval, [this] { loadProgram(); });
}

void VWWebBrowserViewController::loadProgram() {
    // Without a web view the round ends here and no new one is started.
    if (!webView()) return;
    // The code goes as a text literal: a back-quote or "${" in it is the program's, never script.
    const QPointer<VWWebBrowserViewController> self(this);
    webView()->evaluateJavaScript(QStringLiteral("uploadProgramCode(") + EditorScript::text(code_) + QStringLiteral(");"),
                                  [self](const std::optional<Error>& error) {
                                      // The page answers later, when this controller may already
                                      // be destroyed.
                                      if (!self) return;
                                      // A page that has not defined uploadProgramCode yet answers
                                      // with an error, which is the cue to wait another interval.
                                      if (error)
                                          self->startLoadTimer();
                                      else
                                          self->loadTimer_.stop();
                                  });
}

void VWWebBrowserViewController::refreshPressed() {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::virtualReloadClicked));
    // Stopped before the reload so that no hand-over fires while it begins; the new page then gets
    // a full interval.
    loadTimer_.stop();
    WebBrowserViewController::refreshPressed();
    startLoadTimer();
}

void VWWebBrowserViewController::reportClose() {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::virtualCloseClicked));
    if (delegate_) delegate_->didDismiss();
}

void VWWebBrowserViewController::pressedBackButton() {
    reportClose();
    // The call names AppViewController, so an override in WebBrowserViewController is passed over.
    AppViewController::pressedBackButton();
}

void VWWebBrowserViewController::dismissTapped() {
    reportClose();
    WebBrowserViewController::dismissTapped();
}

WebNavigationPolicy VWWebBrowserViewController::decidePolicyForNavigationAction(WebView& webView, const WebNavigationAction& action) {
    const QUrl virtualWorld(virtualWorldUrl());
    // The address is read again for each navigation. Without a configuration it is empty, fails
    // isValid(), and the base class decides.
    if (virtualWorld.isValid() && !virtualWorld.isRelative() && sameOrigin(action.url, virtualWorld)) return WebNavigationPolicy::Allow;
    return WebBrowserViewController::decidePolicyForNavigationAction(webView, action);
}

}  // namespace kuldar
