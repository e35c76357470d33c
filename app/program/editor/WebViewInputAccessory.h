#pragma once

class QWidget;

namespace kuldar {

class WebView;

// A view of the application's choice that goes with the page being edited, in place of a keyboard
// accessory: the desktop has no on-screen keyboard, so the view is docked directly above the web
// view in the web view's container, as wide as the container, for as long as the web view lives.
// A later view replaces (and deletes) the one before; the view goes when the web view goes. A web view without a content view, or not
// in a box layout, has nowhere to dock a view: nothing happens. Main thread only.
class WebViewInputAccessory {
public:
    static void setCustomInputAccessoryView(WebView& webView, QWidget* view);
    // The view docked last; none when there is none.
    static QWidget* customInputAccessoryView(const WebView& webView);
};

}  // namespace kuldar
