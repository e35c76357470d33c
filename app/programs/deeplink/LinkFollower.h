#pragma once

#include "app/platform/HttpRequest.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPromise>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace kuldar {

// Walks a link's redirects one by one, as a short link or a scanned code needs: through a client of
// its own that keeps no cookies, never answers from a cache and carries no token of the user's.
// At most `maximumRedirects` redirects are followed (a loop ends there), and only to web addresses.
// Main thread only.
class LinkFollower : public QObject {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("LinkFollower");
    enum ErrorCode { TooManyRedirects = 1, RedirectNowhere = 2, Failed = 3 };
    static constexpr int maximumRedirects = 10;

    struct Walk {
        QByteArray method = "HEAD";
        QUrl url;
        HttpHeaders headers;
        // A redirect whose target this accepts ends the walk there, unrequested.
        std::function<bool(const QUrl& target)> stopAt;
        std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    };
    struct End {
        QUrl url;
        bool stoppedAtRedirect = false;
    };

    // Resolves with the first redirect target `stopAt` accepts, or with the last address asked
    // once an answer (below 400) is no redirect. Fails (Error) on a failed request, an answer of
    // 400 or above, a redirect to no web address and the redirect after the tenth. The follower
    // made for the walk goes once it has ended, or with `parent`.
    static QFuture<End> follow(Walk walk, QObject* parent = nullptr);
    // An http or https address with a host: the only kind a walk starts at or goes to.
    static bool isWebAddress(const QUrl& url);

private:
    LinkFollower(Walk walk, QObject* parent);
    void request(const QUrl& url);
    void answered(QNetworkReply* reply);
    void fail(ErrorCode code, const QString& reason);
    void finish(const End& end);

    Walk walk_;
    QNetworkAccessManager manager_;
    std::shared_ptr<QPromise<End>> promise_;
    int redirects_ = 0;
};

}  // namespace kuldar
