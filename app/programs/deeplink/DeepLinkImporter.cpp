/*
 * Keeps at most one pending link and turns it into the content it names. parseDeepLink() sorts an
 * address into a program, an activity or a redirect and stores that kind with an identifier;
 * loadDeepLink() picks the loader for the kind, and the loader empties the pending state before it
 * asks the services. A redirect is walked by LinkFollower, and the address it ends at goes through
 * parseDeepLink() and loadDeepLink() once more, so both rounds share the same two fields.
 */
#include "app/programs/deeplink/DeepLinkImporter.h"

#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/programs/deeplink/DeepLinkPath.h"
#include "app/programs/deeplink/LinkFollower.h"

#include <utility>

namespace kuldar {

namespace {

DeepLinkTarget urlTarget(const QUrl& url) { return {DeepLinkTarget::Kind::Url, {}, url}; }

// Enough of a link to know it again, however long it is.
QString loggedLink(const QUrl& url) {
    constexpr qsizetype most = 200;
    const QString text = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
    // A text of 250 characters is logged as its first 200 followed by "... (250 characters)".
    return text.size() <= most ? text : text.left(most) + QStringLiteral("... (%1 characters)").arg(text.size());
}

}  // namespace

DeepLinkImporter& DeepLinkImporter::sharedInstance() {
    static DeepLinkImporter importer;
    return importer;
}

DeepLinkImporter::DeepLinkImporter() : DeepLinkImporter(applicationServices()) {}

DeepLinkImporter::DeepLinkImporter(Services services) : services_(std::move(services)) {}

bool DeepLinkImporter::parseDeepLink(const QUrl& url) {
    // Cleared first, so a refused link also drops the one that was pending before it.
    clearContentDeepLink();
    const QString shortLinkHost = services_.deepLinkHost ? services_.deepLinkHost() : QString();
    // Without the check for an empty host, an address with no host would equal an unset short-link
    // host and count as a redirect.
    if (!shortLinkHost.isEmpty() && url.host().compare(shortLinkHost, Qt::CaseInsensitive) == 0) {
        contentType_ = Redirect;
        contentIdentifier_ = url.toString(QUrl::FullyEncoded);
        return true;
    }
    QString refusal;
    const std::optional<DeepLinkPath> path = DeepLinkPath::parse(url, &refusal);
    if (!path) {
        // The screen stays as it is: the log is the one place that says why nothing opened.
        qWarning("Deep link refused, %s: %s", qUtf8Printable(refusal), qUtf8Printable(loggedLink(url)));
        return false;
    }
    contentType_ = path->kind == DeepLinkPath::Kind::Program ? Program : Activity;
    contentIdentifier_ = path->identifier;
    return true;
}

void DeepLinkImporter::clearContentDeepLink() {
    contentType_ = None;
    contentIdentifier_.clear();
}

std::optional<QFuture<DeepLinkTarget>> DeepLinkImporter::loadDeepLink() {
    switch (contentType_) {
    case Program: return loadProgram();
    case Activity: return loadActivity();
    case Redirect: return loadRedirect();
    case None: break;
    }
    return std::nullopt;
}

QFuture<DeepLinkTarget> DeepLinkImporter::loadProgram() {
    // Taken out before the clearing, which empties the field.
    const QString identifier = std::exchange(contentIdentifier_, {});
    clearContentDeepLink();
    return services_.loadProgram(identifier);
}

QFuture<DeepLinkTarget> DeepLinkImporter::loadActivity() {
    const QString identifier = std::exchange(contentIdentifier_, {});
    clearContentDeepLink();
    return services_.loadActivity(identifier);
}

QFuture<DeepLinkTarget> DeepLinkImporter::loadRedirect() {
    const QUrl shortLink(std::exchange(contentIdentifier_, {}), QUrl::StrictMode);
    clearContentDeepLink();
    const QString shortLinkHost = services_.deepLinkHost ? services_.deepLinkHost() : QString();
    LinkFollower::Walk walk;
    walk.method = "HEAD";
    walk.url = shortLink;
    // The importer lives as long as the process: the continuation runs whenever the walk ends.
    const QFuture<DeepLinkTarget> followed = LinkFollower::follow(walk)
        .then([this, shortLink, shortLinkHost](const LinkFollower::End& end) -> QFuture<DeepLinkTarget> {
            // An end still on the short-link host would be parsed as a redirect and walked again,
            // so it is not parsed at all.
            const bool elsewhere = end.url.isValid() && end.url.host().compare(shortLinkHost, Qt::CaseInsensitive) != 0;
            if (elsewhere && parseDeepLink(end.url))
                if (std::optional<QFuture<DeepLinkTarget>> loading = loadDeepLink()) return *loading;
            return Futures::ready(urlTarget(shortLink));
        })
        .unwrap();
    return Futures::recover(followed, [shortLink](const Error& error) -> DeepLinkTarget {
        // Only a failed walk falls back to the short link; an error from loading the program or
        // activity is passed on to the caller.
        if (error.domain() == LinkFollower::errorDomain) return urlTarget(shortLink);
        throw error;
    });
}

}  // namespace kuldar
