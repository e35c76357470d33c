#include "app/program/editor/WebViewInputAccessory.h"

#include "app/platform/web/WebView.h"

#include <QBoxLayout>
#include <QPointer>

namespace kuldar {

namespace {

const QString linkName = QStringLiteral("browserViewCustomInputAccessoryView");

// The association of a web view with its docked view, a child of the web view.
class AccessoryLink : public QObject {
public:
    explicit AccessoryLink(QObject* parent) : QObject(parent) { setObjectName(linkName); }
    // The docked view goes with the web view it was docked with.
    ~AccessoryLink() override {
        if (view) view->deleteLater();
    }
    QPointer<QWidget> view;
};

AccessoryLink* linkOf(const WebView& webView) {
    return static_cast<AccessoryLink*>(webView.findChild<QObject*>(linkName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void WebViewInputAccessory::setCustomInputAccessoryView(WebView& webView, QWidget* view) {
    if (!webView.contentView()) return;
    auto* layout = webView.parentWidget() ? qobject_cast<QBoxLayout*>(webView.parentWidget()->layout()) : nullptr;
    if (!layout || layout->indexOf(&webView) < 0) return;
    AccessoryLink* link = linkOf(webView);
    if (!link) link = new AccessoryLink(&webView);
    if (link->view == view) return;
    if (link->view) delete link->view.data();
    link->view = view;
    if (view) {
        layout->insertWidget(layout->indexOf(&webView), view);
        view->show();
    }
}

QWidget* WebViewInputAccessory::customInputAccessoryView(const WebView& webView) {
    const AccessoryLink* link = linkOf(webView);
    return link ? link->view.data() : nullptr;
}

}  // namespace kuldar
