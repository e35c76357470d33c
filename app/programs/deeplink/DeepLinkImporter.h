#pragma once

#include "app/ui/screens/DeepLinkTarget.h"
#include "app/ui/screens/DeepLinkParser.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// The one pending link to a program or an activity, from a URL the application was asked to open,
// a web page continued in it or a scanned code: ".../remixes/<id>" is a program,
// ".../vorins/<any>/<id>" an activity, and a link of the maker's short-link host a redirect,
// followed when it is loaded. The main screens load it (once: every loader clears it first).
// Main thread only.
class DeepLinkImporter : public DeepLinkParser {
public:
    enum ContentType { Program = 0, Activity = 1, Redirect = 2, None = 3 };

    // What the loaders ask of the content service and the configuration; the application's own
    // by default, tests give theirs.
    struct Services {
        std::function<QFuture<DeepLinkTarget>(const QString& identifier)> loadProgram;
        std::function<QFuture<DeepLinkTarget>(const QString& identifier)> loadActivity;
        std::function<QString()> deepLinkHost;
    };

    static DeepLinkImporter& sharedInstance();

    DeepLinkImporter();
    explicit DeepLinkImporter(Services services);

    bool parseDeepLink(const QUrl& url) override;
    bool hasDeepLink() const override { return contentType_ != None; }
    void clearContentDeepLink();
    ContentType contentType() const { return contentType_; }
    const QString& contentIdentifier() const { return contentIdentifier_; }

    // The pending link's content; none when no link is pending.
    std::optional<QFuture<DeepLinkTarget>> loadDeepLink();
    QFuture<DeepLinkTarget> loadProgram();
    QFuture<DeepLinkTarget> loadActivity();
    // Follows the short link (HEAD, no cookies, at most ten redirects); where it ends, when that is
    // a program or activity link, is loaded; anything else gives the short link back as an address.
    QFuture<DeepLinkTarget> loadRedirect();

    // The application's loaders: the program's details from the content service, the activity's
    // through the activity manager.
    static Services applicationServices();

private:
    // The identifier a link names, already checked: none for a link of neither shape.
    std::optional<QString> takePending();

    Services services_;
    ContentType contentType_ = None;
    QString contentIdentifier_;
};

}  // namespace kuldar
