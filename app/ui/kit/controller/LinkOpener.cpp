/*
 * Checks that a page has a usable address, passes it to the shared URL opener, and reports a
 * failure of either step through one notice function kept for the whole process.
 */
#include "app/ui/kit/controller/LinkOpener.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UnsetAddress.h"
#include "app/platform/UrlOpener.h"

#include <QtGlobal>

namespace kuldar {

namespace {

// Built on first use and empty until a notice is installed; until then `tell` writes to the log
// instead.
LinkOpener::Notice& installed() {
    static LinkOpener::Notice notice;
    return notice;
}

void tell(QWidget* near, const QString& message) {
    if (installed())
        installed()(near, localized(QStringLiteral("Link Not Available")), message);
    else
        qWarning("Link Not Available: %s", qPrintable(message));
}

}  // namespace

void LinkOpener::installNotice(Notice notice) {
    installed() = std::move(notice);
    // The opener reports late failures without a widget, so the notice must accept a null `near`.
    // Installing an empty notice also takes the failure callback away.
    if (installed())
        UrlOpener::onFailure([](const QUrl& page) { tellNotOpened(page, nullptr); });
    else
        UrlOpener::onFailure({});
}

bool LinkOpener::isAvailable(const std::optional<QUrl>& page, QWidget* near) {
    // A run against the simulated school opens its own pages for the maker's sites, whose
    // shipped addresses are unset.
    if (page && page->isValid() && !UnsetAddress::isUnset(UrlOpener::shared().resolved(*page))) return true;
    tell(near, localized(QStringLiteral("This page has no address in this configuration.")));
    return false;
}

bool LinkOpener::open(const std::optional<QUrl>& page, QWidget* near) {
    if (!isAvailable(page, near)) return false;
    // Dereferencing `page` relies on isAvailable having returned true, which it does only for a
    // page that has a value.
    if (UrlOpener::shared().open(*page)) return true;
    tellNotOpened(*page, near);
    return false;
}

void LinkOpener::tellNotOpened(const QUrl& page, QWidget* near) {
    tell(near, localizedFormat(QStringLiteral("No web browser could open %@."), {page.toDisplayString()}));
}

}  // namespace kuldar
