#include "app/ui/popups/factory/PopupActions.h"

#include "app/platform/UrlOpener.h"
#include "app/ui/popups/base/PopupViewController.h"

#include <QPointer>

namespace kuldar {

namespace {
void dismissIfThere(const QPointer<PopupViewController>& popup) {
    if (popup) popup->dismiss();
}
}  // namespace

PopupActions::Action PopupActions::dismiss(PopupViewController* popup) {
    return [popup = QPointer<PopupViewController>(popup)] { dismissIfThere(popup); };
}

PopupActions::Action PopupActions::runThenDismiss(PopupViewController* popup, Action block) {
    return [popup = QPointer<PopupViewController>(popup), block = std::move(block)] {
        if (block) block();
        dismissIfThere(popup);
    };
}

PopupActions::Action PopupActions::dismissThenRun(PopupViewController* popup, Action block) {
    return [popup = QPointer<PopupViewController>(popup), block = std::move(block)] {
        dismissIfThere(popup);
        if (block) block();
    };
}

PopupActions::Action PopupActions::run(Action block) {
    return [block = std::move(block)] {
        if (block) block();
    };
}

PopupActions::Action PopupActions::open(std::optional<QUrl> url) {
    return [url = std::move(url)] { openWebLink(url); };
}

PopupActions::Action PopupActions::openThenDismiss(PopupViewController* popup, std::optional<QUrl> url) {
    return [popup = QPointer<PopupViewController>(popup), url = std::move(url)] {
        openWebLink(url);
        dismissIfThere(popup);
    };
}

bool PopupActions::openWebLink(const std::optional<QUrl>& url) {
    if (!url || url->isEmpty()) return false;
    const QString scheme = url->scheme().toLower();
    if (!url->isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning("A popup's link of the scheme \"%s\" is not opened", qPrintable(scheme));
        return false;
    }
    return UrlOpener::shared().open(*url);
}

}  // namespace kuldar
