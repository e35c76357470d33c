#pragma once

#include "app/ui/screens/AppViewController.h"
#include "app/platform/web/WebNavigationDelegate.h"
#include "link/platform/MainQueueTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QUrl>

#include <chrono>

namespace kuldar {

class ActivityIndicatorView;
class BarButtonItem;
class WebView;

// The in-app browser: one web page in a web view filling the screen, under the standard bar with
// the themed back button, back, forward, reload and close buttons, a spinner while a page loads
// and, in place of a page that failed or gave no answer within loadTimeout, what went wrong, the
// page's address and a button back. Secure pages only: an "https"
// navigation loads inside; an "http" or "mailto" one is handed to the system (the user's browser
// or mail program); any other is refused. Pages meant for a new window load in the same view.
// The view's load makes the web view, hands it to setWebView and loads urlRequest.
class WebBrowserViewController : public AppViewController, public WebNavigationDelegate {
    Q_OBJECT
public:
    // A page still loading after this is given up: nobody waits for ever on a spinner.
    static constexpr std::chrono::seconds loadTimeout{15};

    explicit WebBrowserViewController(QWidget* parent = nullptr);
    ~WebBrowserViewController() override;

    // The page the view loads when it loads; set after the load (as a screen made inside its
    // navigation is), it is loaded then, unless the view has loaded a page already.
    void setDefaultURL(const QUrl& url);
    const QUrl& urlRequest() const { return urlRequest_; }

    WebView* webView() const;
    virtual void setWebView(WebView* webView);
    QWidget* containerView() const { return containerView_; }
    ActivityIndicatorView* spinner() const { return spinner_; }
    QLabel* noConnectionView() const { return noConnectionView_; }
    // Under the error: back in the page's history, or out of the browser when it has none.
    QPushButton* errorBackButton() const { return errorBackButton_; }
    void errorBackPressed();
    BarButtonItem* prevButton() const { return prevButton_; }
    BarButtonItem* nextButton() const { return nextButton_; }

    void prevPressed();
    void nextPressed();
    // Back and forward are enabled exactly when the page's history allows them.
    void updateButtonState();

    // Stops loading, then reloads, or loads urlRequest when nothing was ever loaded.
    virtual void refreshPressed();
    // The close button's action: loading stops and the presenting screen, when there is one,
    // dismisses this one.
    virtual void dismissTapped();
    // Puts the themed back button on the bar (its action is pressedBackButton).
    virtual void setBackButtonAppearance();

    // WebNavigationDelegate
    WebNavigationPolicy decidePolicyForNavigationAction(WebView& webView, const WebNavigationAction& action) override;
    void didStartNavigation(WebView& webView) override;
    void didFinishNavigation(WebView& webView) override;
    void didChangeURL(WebView& webView) override;
    void didFailNavigation(WebView& webView, const Error& error) override;

protected:
    void viewDidLoad() override;
    // The browser takes the keyboard, so that Escape reaches it wherever the focus was before.
    void viewDidAppear(bool animated) override;
    // The view the page loads in, inside `container`; a browser that needs a store of its own
    // makes its own.
    virtual WebView* makeWebView(QWidget* container);

private:
    QUrl urlRequest_;
    void loadRequest();
    void showError(const QString& description);
    void showError(const QString& description, const QUrl& address);
    void startLoadTimer();
    void loadTimedOut();
    // The page being loaded or shown; the requested one before the view has any.
    QUrl currentAddress() const;

    QWidget* containerView_;
    ActivityIndicatorView* spinner_;
    QWidget* errorView_;
    QLabel* noConnectionView_;
    QPushButton* errorBackButton_;
    MainQueueTimer loadTimer_;
    BarButtonItem* prevButton_ = nullptr;
    BarButtonItem* nextButton_ = nullptr;
    QPointer<WebView> webView_;
    // The view's load has passed the point where it loads the address it has.
    bool loadedOnce_ = false;
};

}  // namespace kuldar
