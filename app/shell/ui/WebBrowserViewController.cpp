/*
 * Shows a web page in a screen with Close and refresh buttons and a spinner over the page. The
 * constructor only builds the frame; viewDidLoad() creates the web view, makes this object its
 * navigation delegate and loads the request if it is valid. From then on the delegate methods
 * decide which links may load and turn the spinner on and off.
 */
#include "app/shell/ui/WebBrowserViewController.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/platform/web/WebView.h"
#include "app/shell/screens/ViewControllerBarItems.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kuldar {

WebBrowserViewController::WebBrowserViewController(QWidget* parent)
    : AppViewController(parent), containerView_(new QWidget(this)), spinner_(new ActivityIndicatorView(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(containerView_, 0, 0);
    // Both widgets share one grid cell, so the spinner floats centred over the container and takes
    // no room from the page.
    layout->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    auto* containerLayout = new QVBoxLayout(containerView_);
    containerLayout->setContentsMargins(0, 0, 0, 0);
}

WebBrowserViewController::~WebBrowserViewController() {
    // The web view sits under containerView_, which is deleted only after this destructor's body,
    // with the base's children. Without this it could call back into an object already partly
    // destroyed.
    if (webView_) webView_->setNavigationDelegate(nullptr);
}

// In place of the base's load, whose themed back button is setBackButtonAppearance's to give.
void WebBrowserViewController::viewDidLoad() {
    setupNavigationBar(*this);
    setBackButtonAppearance();
    navigationItem()->setRightItems({
        BarButtonItem::text(localized(QStringLiteral("Close")), [this] { dismissTapped(); }, BarButtonItem::Style::Done, this),
        BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("iconRefresh")).pixmap(Qt::white)),
                             [this] { refreshPressed(); }, BarButtonItem::Style::Plain, this),
    });
    auto* webView = new WebView(containerView_);
    containerView_->layout()->addWidget(webView);
    webView->setBackgroundColor(containerView_->palette().color(containerView_->backgroundRole()));
    // Set before load(), so that the first navigation goes through the policy and spinner
    // callbacks too.
    webView->setNavigationDelegate(this);
    setWebView(webView);
    spinner_->setColor(palette().color(QPalette::Highlight));
    // The spinner is a sibling of the container, so raising it puts it above everything inside,
    // the new web view included.
    spinner_->raise();
    spinner_->startAnimating();
    if (urlRequest_.isValid()) webView_->load(urlRequest_);
}

WebView* WebBrowserViewController::webView() const { return webView_; }

void WebBrowserViewController::setWebView(WebView* webView) { webView_ = webView; }

// The qualified name is needed: inside the class the member hides the free function of the same
// name. The same goes for dismissTapped().
void WebBrowserViewController::setBackButtonAppearance() { kuldar::setBackButtonAppearance(*this); }

void WebBrowserViewController::refreshPressed() {
    if (!webView_) return;
    webView_->stopLoading();
    // An empty address means there is no page to reload, for instance before a first load got
    // anywhere, so the screen's own request is loaded instead.
    if (!webView_->url().isEmpty())
        webView_->reload();
    else if (urlRequest_.isValid())
        webView_->load(urlRequest_);
}

void WebBrowserViewController::dismissTapped() { kuldar::dismissTapped(*this); }

WebNavigationPolicy WebBrowserViewController::decidePolicyForNavigationAction(WebView&, const WebNavigationAction& action) {
    // QUrl gives the scheme in lower case, so a link written with "HTTPS" matches as well.
    const QString scheme = action.url.scheme();
    if (scheme == QLatin1String("https")) return WebNavigationPolicy::Allow;
    // Plain web and mail links belong to the user's own programs; anything else (files, other
    // programs' schemes) could run something on the machine and goes nowhere.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("mailto")) UrlOpener::shared().open(action.url);
    // Links handed to another program are cancelled here too, so the page on show stays in place.
    return WebNavigationPolicy::Cancel;
}

void WebBrowserViewController::didStartNavigation(WebView&) { spinner_->startAnimating(); }

void WebBrowserViewController::didFinishNavigation(WebView&) { spinner_->stopAnimating(); }

// A failed load must stop the spinner as a finished one does, or it would keep turning over the
// page.
void WebBrowserViewController::didFailNavigation(WebView&, const Error&) { spinner_->stopAnimating(); }

}  // namespace kuldar
