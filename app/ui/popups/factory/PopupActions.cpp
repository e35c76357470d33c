#include "app/ui/popups/factory/PopupActions.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UnsetAddress.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include <QPointer>

namespace kuldar {

namespace {
void dismissIfThere(const QPointer<PopupViewController>& popup) {
    if (popup) popup->dismiss();
}

// A button that seems to do nothing would leave the user pressing it again: a link the
// configuration has no address for, or that no browser took, is said so. A link that is no web
// page is refused quietly, as openWebLink does.
void openOrSayWhyNot(const std::optional<QUrl>& url) {
    const bool web = url && (url->scheme() == QLatin1String("https") || url->scheme() == QLatin1String("http"));
    // An address under the configuration's unset sites would only lead the browser nowhere.
    const bool none = !url || url->isEmpty() || (web && UnsetAddress::isUnset(UrlOpener::shared().resolved(*url)));
    if ((!none && PopupActions::openWebLink(url)) || (!none && !web)) return;
    const QString why = none ? localized(QStringLiteral("This page has no address in this configuration."))
                             : localizedFormat(QStringLiteral("No web browser could open %@."), {url->toDisplayString()});
    if (auto* alert = PopupFactory::genericPopupWithTitle(localized(QStringLiteral("Link Not Available")), why,
                                                          localized(QStringLiteral("OK"))))
        alert->showFromWindowAnimated(true);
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
    return [url = std::move(url)] { openOrSayWhyNot(url); };
}

PopupActions::Action PopupActions::openThenDismiss(PopupViewController* popup, std::optional<QUrl> url) {
    return [popup = QPointer<PopupViewController>(popup), url = std::move(url)] {
        openOrSayWhyNot(url);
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
