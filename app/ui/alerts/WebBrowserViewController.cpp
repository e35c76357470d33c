/*
 * Shows a web page inside the application and switches between the page, a spinner and an error
 * panel. viewDidLoad makes the web view and starts the first load; the web view then reports
 * through the navigation delegate methods, which run the wait timer, reveal the page and refresh
 * the history buttons. Real failures and timeouts both end in showError, which hides the page
 * until a navigation finishes. webView_ is null until setWebView has run, so code that can run
 * earlier checks it.
 */
#include "app/ui/alerts/WebBrowserViewController.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/platform/web/WebView.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QApplication>
#include <QGridLayout>
#include <QShortcut>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(browserLog, "kuldar.browser")

// The engine's code for a load it gave up because another navigation (or a refused one) took
// its place: the page did not fail, so nothing is shown.
constexpr int engineAbortedCode = -3;

// Matches either the web view's own cancellation code or the engine's code carried in the user
// info. An error without "engineCode" reads as 0, not -3, and so counts as a real failure.
bool isCancellation(const Error& error) {
    if (error.code() == WebView::NavigationCancelled) return true;
    return error.userInfo().value(QStringLiteral("engineCode")).toInt() == engineAbortedCode;
}

QIcon whiteIcon(const QString& name) { return QIcon(ImageColor::bundledImageNamed(name).pixmap(Qt::white)); }
}  // namespace

WebBrowserViewController::WebBrowserViewController(QWidget* parent)
    : AppViewController(parent),
      containerView_(new QWidget(this)),
      spinner_(new ActivityIndicatorView(this)),
      errorView_(new QWidget(this)),
      noConnectionView_(new QLabel(errorView_)),
      errorBackButton_(new QPushButton(localized(QStringLiteral("Go Back")), errorView_)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Container, error panel and spinner share one grid cell and overlap, so what the user sees
    // depends on hiding, showing and raising them.
    layout->addWidget(containerView_, 0, 0);
    layout->addWidget(errorView_, 0, 0, Qt::AlignCenter);
    layout->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    auto* errorLayout = new QVBoxLayout(errorView_);
    errorLayout->setSpacing(16);
    errorLayout->addWidget(noConnectionView_);
    errorLayout->addWidget(errorBackButton_, 0, Qt::AlignHCenter);
    noConnectionView_->setObjectName(QStringLiteral("noConnectionView"));
    noConnectionView_->setWordWrap(true);
    noConnectionView_->setAlignment(Qt::AlignCenter);
    noConnectionView_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noConnectionView_->setContentsMargins(20, 0, 20, 0);
    errorBackButton_->setObjectName(QStringLiteral("errorBackButton"));
    connect(errorBackButton_, &QPushButton::clicked, this, [this] { errorBackPressed(); });
    errorView_->hide();
    auto* containerLayout = new QVBoxLayout(containerView_);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    // Escape leaves the page as it closes the application's other sheets, wherever the focus is
    // inside the browser (the page itself included).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { dismissTapped(); });
    escape->setContext(Qt::WidgetWithChildrenShortcut);
}

WebBrowserViewController::~WebBrowserViewController() {
    // The web view is a descendant widget, destroyed by the base class after this part of the
    // object is gone. Clearing the delegate keeps it from calling back into a half-destroyed
    // browser.
    if (webView_) webView_->setNavigationDelegate(nullptr);
}

// In place of the base's load, whose themed back button is setBackButtonAppearance's to give.
void WebBrowserViewController::viewDidLoad() {
    setupNavigationBar(*this);
    setBackButtonAppearance();
    prevButton_ = BarButtonItem::image(whiteIcon(QStringLiteral("back")), [this] { prevPressed(); }, BarButtonItem::Style::Plain, this);
    nextButton_ = BarButtonItem::image(whiteIcon(QStringLiteral("forward")), [this] { nextPressed(); }, BarButtonItem::Style::Plain, this);
    navigationItem()->setRightItems({
        BarButtonItem::text(localized(QStringLiteral("Close")), [this] { dismissTapped(); }, BarButtonItem::Style::Done, this),
        BarButtonItem::image(whiteIcon(QStringLiteral("iconRefresh")), [this] { refreshPressed(); }, BarButtonItem::Style::Plain, this),
        nextButton_,
        prevButton_,
    });
    // makeWebView, setWebView and setBackButtonAppearance are virtual; called from here rather
    // than from the constructor, a subclass's versions take effect.
    WebView* webView = makeWebView(containerView_);
    containerView_->layout()->addWidget(webView);
    webView->setBackgroundColor(containerView_->palette().color(containerView_->backgroundRole()));
    // The delegate is in place before the first load, so that load also passes the policy check
    // and its outcome is reported here.
    webView->setNavigationDelegate(this);
    setWebView(webView);
    spinner_->setColor(palette().color(QPalette::Highlight));
    spinner_->raise();
    webView->hide();
    errorView_->hide();
    spinner_->startAnimating();
    updateButtonState();
    // Without an address yet the spinner is still bounded: one given later restarts the wait.
    if (urlRequest_.isValid()) webView_->load(urlRequest_);
    startLoadTimer();
    // Until this is set, setDefaultURL only stores its address and leaves the loading to the lines
    // above.
    loadedOnce_ = true;
}

void WebBrowserViewController::setDefaultURL(const QUrl& url) {
    urlRequest_ = url;
    // The address is kept in any case, but loaded now only if viewDidLoad is done, the address is
    // valid and the web view has none yet. A later call therefore never replaces a page already
    // open.
    if (!loadedOnce_ || !webView_ || !urlRequest_.isValid() || !webView_->url().isEmpty()) return;
    loadRequest();
}

// Needs webView_ to be set; setDefaultURL checks that before calling.
void WebBrowserViewController::loadRequest() {
    errorView_->hide();
    spinner_->startAnimating();
    webView_->load(urlRequest_);
    startLoadTimer();
}

void WebBrowserViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    const QWidget* focused = QApplication::focusWidget();
    // The Escape shortcut works only while the focus is in this widget or below it. Focus already
    // on a child is left there, so a field in use keeps the keyboard.
    if (!focused || !isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
}

WebView* WebBrowserViewController::makeWebView(QWidget* container) { return new WebView(container); }

WebView* WebBrowserViewController::webView() const { return webView_; }

void WebBrowserViewController::setWebView(WebView* webView) { webView_ = webView; }

void WebBrowserViewController::setBackButtonAppearance() { kuldar::setBackButtonAppearance(*this); }

void WebBrowserViewController::refreshPressed() {
    if (!webView_) return;
    // The timer and the error panel are not touched here: didStartNavigation restarts the wait,
    // and didFinishNavigation hides the panel.
    webView_->stopLoading();
    if (!webView_->url().isEmpty())
        webView_->reload();
    else if (urlRequest_.isValid())
        webView_->load(urlRequest_);
}

void WebBrowserViewController::dismissTapped() {
    // The timer stops first so that a timeout cannot raise an error on a browser being closed.
    loadTimer_.stop();
    if (webView_) webView_->stopLoading();
    // The qualified name picks the free function; an unqualified call would find this member
    // instead.
    kuldar::dismissTapped(*this);
}

void WebBrowserViewController::prevPressed() {
    if (webView_) webView_->goBack();
}

void WebBrowserViewController::nextPressed() {
    if (webView_) webView_->goForward();
}

void WebBrowserViewController::updateButtonState() {
    if (prevButton_) prevButton_->setEnabled(webView_ && webView_->canGoBack());
    if (nextButton_) nextButton_->setEnabled(webView_ && webView_->canGoForward());
}

// Only "https" is allowed to load in the view. A link handed to the system is cancelled here as
// well, so the current page stays. QUrl keeps schemes in lower case, which makes the exact
// comparisons enough, and an address without a scheme is refused.
WebNavigationPolicy WebBrowserViewController::decidePolicyForNavigationAction(WebView&, const WebNavigationAction& action) {
    const QString scheme = action.url.scheme();
    if (scheme == QLatin1String("https")) return WebNavigationPolicy::Allow;
    // Plain web and mail links belong to the user's own programs; anything else (files, other
    // programs' schemes) could run something on the machine and goes nowhere.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("mailto"))
        UrlOpener::shared().open(action.url);
    else
        qCWarning(browserLog) << "Refused a navigation to a" << scheme << "address";
    return WebNavigationPolicy::Cancel;
}

void WebBrowserViewController::didStartNavigation(WebView&) {
    spinner_->startAnimating();
    // Each navigation gets the full wait: one that starts 10 seconds into another's wait still has
    // 15 seconds of its own.
    startLoadTimer();
    updateButtonState();
}

void WebBrowserViewController::didFinishNavigation(WebView& webView) {
    loadTimer_.stop();
    // The web view is hidden at load and by showError, and this is the one place that shows it
    // again.
    webView.show();
    errorView_->hide();
    noConnectionView_->clear();
    spinner_->stopAnimating();
    updateButtonState();
}

void WebBrowserViewController::didChangeURL(WebView&) { updateButtonState(); }

void WebBrowserViewController::didFailNavigation(WebView&, const Error& error) {
    // Spinner and timer are left alone, since another navigation may be under way; a timer still
    // running goes on limiting the wait.
    if (isCancellation(error)) return;
    loadTimer_.stop();
    showError(error.message());
}

void WebBrowserViewController::startLoadTimer() {
    loadTimer_.start(loadTimeout, [this] { loadTimedOut(); });
}

// The engine may wait far longer for a host that never answers; the user is told now.
void WebBrowserViewController::loadTimedOut() {
    // Read before loading is stopped, so the error names the page that was awaited even if
    // stopping changes the address the view reports.
    const QUrl address = currentAddress();
    if (webView_) webView_->stopLoading();
    showError(localized(QStringLiteral("The page did not answer in time.")), address);
}

QUrl WebBrowserViewController::currentAddress() const {
    // A blank page counts as no address, so an error before the first real page names the
    // requested one.
    if (webView_ && !webView_->url().isEmpty() && webView_->url() != QUrl(QStringLiteral("about:blank"))) return webView_->url();
    return urlRequest_;
}

void WebBrowserViewController::showError(const QString& description) { showError(description, currentAddress()); }

void WebBrowserViewController::showError(const QString& description, const QUrl& address) {
    if (webView_) webView_->hide();
    // Any user name and password in the address are left out of the text on screen. An empty
    // address leaves the description alone, without the blank line.
    const QString where = address.toDisplayString(QUrl::RemoveUserInfo);
    noConnectionView_->setText(where.isEmpty() ? description : description + QStringLiteral("\n\n") + where);
    errorView_->show();
    errorView_->raise();
    spinner_->stopAnimating();
    updateButtonState();
}

void WebBrowserViewController::errorBackPressed() {
    // After going back, the error panel stays until the earlier page has finished loading. If the
    // very first page failed there is no history, and the button closes the browser.
    if (webView_ && webView_->canGoBack())
        webView_->goBack();
    else
        dismissTapped();
}

}  // namespace kuldar
