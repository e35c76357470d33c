#pragma once

#include <QJsonObject>
#include <QString>

namespace kuldar {

// The maker's sites, the same for every server environment: the product's web site (its program
// and activity links open in the application; the legal pages live there), the education and
// support sites (help articles), the application's page in the application store, the outside
// documentation site whose links the editor page sends to the JavaScript wiki page of the
// education site instead, and the pages the settings screen opens (full addresses). Hosts are
// bare names ("www.example.org"); a missing one is empty.
struct WebSites {
    QString productHost;
    QString educationHost;
    QString supportHost;
    QString appStoreURL;
    QString documentationHost{};
    QString javascriptWikiURL{};
    // Where the review prompt's feedback mail goes.
    QString supportEmail{};
    QString blogURL{};
    QString troubleshootingURL{};
    // The help article on parents creating their children's accounts, and the page on letting the
    // maker's e-mails through a mail filter; both linked from the account activation screen.
    QString parentAccountHelpURL{};
    QString emailAllowListURL{};
    // The maker's short-link host: its links are redirects to a program's or an activity's page,
    // followed before they are opened.
    QString deepLinkHost{};
    // The help article on the maker's QR codes, linked from the QR reader's alerts.
    QString qrCodeHelpURL{};

    static WebSites fromJson(const QJsonObject& sites);

    friend bool operator==(const WebSites&, const WebSites&) = default;
};

}  // namespace kuldar
