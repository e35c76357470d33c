#pragma once

#include "app/platform/Error.h"
#include "app/ui/alerts/WebBrowserViewController.h"

#include <functional>
#include <optional>

namespace kuldar {

// The Clever sign-in page: the in-app browser on the configured Clever address, in a data store
// of its own that goes with the page, so that no Clever cookie outlives the flow. It catches
// Clever's redirect before it loads, hands its token and type to `finished` and leaves; it
// refuses Clever's family accounts with a popup and stays.
class CleverWebBrowserViewController : public WebBrowserViewController {
    Q_OBJECT
public:
    using Finished = std::function<void(const std::optional<QString>& token, const std::optional<QString>& type,
                                        const std::optional<Error>& error)>;

    explicit CleverWebBrowserViewController(QWidget* parent = nullptr);

    // The configuration's Clever address, which the page opens.
    static QUrl configuredAddress();

    void setFinished(Finished finished) { finished_ = std::move(finished); }

    WebNavigationPolicy decidePolicyForNavigationAction(WebView& webView, const WebNavigationAction& action) override;
    // Pushed onto the sign-in stack, the page closes by going back to the screen that opened it.
    void dismissTapped() override;

protected:
    void viewDidLoad() override;
    WebView* makeWebView(QWidget* container) override;

private:
    void leave();

    Finished finished_;
    QString familyHost_;
};

}  // namespace kuldar
