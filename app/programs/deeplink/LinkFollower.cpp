/*
 * Asks an address without letting the network client follow redirects, and decides on each answer
 * itself whether to go on. follow() makes one follower for a walk and hands out its future;
 * request() sends one request, and answered() reads the status and calls request() again for a
 * redirect. fail() and finish() are the two ends: both complete the promise and schedule the
 * follower's deletion, so a walk must reach just one of them, once.
 */
#include "app/programs/deeplink/LinkFollower.h"

#include "app/platform/Error.h"
#include "link/platform/MainQueue.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>

namespace kuldar {

namespace {

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Only the address's place is written down, never its query (a short link's query may be personal).
QString placeOf(const QUrl& url) { return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo); }

}  // namespace

bool LinkFollower::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QFuture<LinkFollower::End> LinkFollower::follow(Walk walk, QObject* parent) {
    auto* follower = new LinkFollower(std::move(walk), parent);
    // Taken before the first step, because fail() may complete the promise right below; the caller
    // then gets a future that has already failed.
    QFuture<End> future = follower->promise_->future();
    if (!isWebAddress(follower->walk_.url))
        follower->fail(RedirectNowhere, QStringLiteral("not a web address"));
    else
        follower->request(follower->walk_.url);
    return future;
}

LinkFollower::LinkFollower(Walk walk, QObject* parent)
    : QObject(parent), walk_(std::move(walk)), promise_(std::make_shared<QPromise<End>>()) {
    manager_.setParent(this);
    manager_.setCookieJar(nullptr);
    promise_->start();
}

void LinkFollower::request(const QUrl& url) {
    QNetworkRequest networkRequest(url);
    for (const auto& [name, value] : walk_.headers) networkRequest.setRawHeader(name, value);
    // Qt would otherwise follow redirects itself, and answered() could not check, count or offer
    // each target to stopAt.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!MainQueue::isInstalled()) networkRequest.setTransferTimeout(static_cast<int>(walk_.timeout.count()));
    QNetworkReply* reply = manager_.sendCustomRequest(networkRequest, walk_.method);
    if (MainQueue::isInstalled()) {
        // Posted for each request, so the time is per step and not for the whole walk. The reply
        // may be deleted before this runs, hence the guarded pointer.
        MainQueue::shared().postAfter(walk_.timeout, [reply = QPointer(reply)] {
            if (reply && !reply->isFinished()) reply->abort();
        });
    }
    // Only the status and the address matter: a page's body is never read, so it is not waited for.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The status is noted before the abort below, which ends the reply with an error;
        // answered() then knows that the server did answer.
        if (status.isValid() && !isRedirect(status.toInt())) reply->setProperty("kqAnswered", status);
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->property("kqAnswered").isValid()) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        answered(reply);
    });
}

void LinkFollower::answered(QNetworkReply* reply) {
    const QVariant early = reply->property("kqAnswered");
    const int status = early.isValid() ? early.toInt() : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status, or a network error on an answer not cut short here, fails the walk.
    // Redirects pass despite an error, and statuses from 400 up get their own message below.
    if (status <= 0 || (!early.isValid() && reply->error() != QNetworkReply::NoError && !isRedirect(status) && status < 400))
        return fail(Failed, reply->errorString());
    if (status >= 400) return fail(Failed, QStringLiteral("status %1 at %2").arg(status).arg(placeOf(reply->url())));
    if (!isRedirect(status)) return finish({reply->url(), false});
    // Location may be relative: "c" in an answer from the path "/a/b" leads to "/a/c". An empty
    // one would resolve to the same address again, so it is refused below.
    const QUrl target = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    if (!isWebAddress(target) || reply->rawHeader("Location").isEmpty())
        return fail(RedirectNowhere, QStringLiteral("a redirect to no web address from %1").arg(placeOf(reply->url())));
    if (walk_.stopAt && walk_.stopAt(target)) return finish({target, true});
    // The eleventh redirect makes the count 11 and fails, so a walk sends at most eleven requests.
    // stopAt is asked first and may still accept that eleventh target.
    if (++redirects_ > maximumRedirects)
        return fail(TooManyRedirects, QStringLiteral("more than %1 redirects from %2").arg(maximumRedirects).arg(placeOf(walk_.url)));
    request(target);
}

void LinkFollower::fail(ErrorCode code, const QString& reason) {
    promise_->setException(std::make_exception_ptr(Error(errorDomain, code, QStringLiteral("The link could not be followed."), reason)));
    promise_->finish();
    deleteLater();
}

void LinkFollower::finish(const End& end) {
    promise_->addResult(end);
    promise_->finish();
    deleteLater();
}

}  // namespace kuldar
