/*
 * Sends the application's requests to the content service and turns their outcomes into JSON
 * values or errors. A call first asks the account layer about the token, then has a ServiceClient
 * make the task, and last passes through answerOf, which drops the progress entry and translates
 * the failure where the request kind asks for it. Downloads of program files skip that last step
 * and use a second client. The token lives in the headers of the current service client, so
 * setting up the clients again loses it.
 */
#include "app/content/service/ServerManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServerReachability.h"
#include "app/content/service/SystemServerReachability.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/ShellNotifications.h"
#include "link/platform/MainQueue.h"

#include <QPointer>
#include <QTimer>

namespace kuldar {

namespace {

using namespace std::chrono_literals;


// Runs the function after the current call has returned, never inside it. Without an installed
// main queue the zero timer stands in, which needs a running event loop on the calling thread.
void onLaterTurn(std::function<void()> run) {
    if (MainQueue::isInstalled())
        MainQueue::shared().post(std::move(run));
    else
        QTimer::singleShot(0, std::move(run));
}

}  // namespace

ServerManager& ServerManager::sharedInstance() {
    // Allocated and never deleted, so no destructor runs at exit, when the configuration or the
    // account layer it refers to might already be gone.
    static ServerManager* const manager =  // lives as long as the process
        new ServerManager(ConfigManager::sharedInstance(), ContentAccountLayer::shared(), SystemServerReachability::shared());
    return *manager;
}

ServerManager::ServerManager(ConfigManager& config, ContentAccountLayer& accounts, const ServerReachability& reachability,
                             QObject* parent)
    : QObject(parent), config_(config), accounts_(accounts), reachability_(reachability) {
    setupRequestManager();
    // Comes after the setup because setAuthorizationToken writes into the headers of
    // requestManager_, which must exist by the time a token is handed over.
    accounts_.setAuthorizationTokenReceiver(this);
}

ServerManager::~ServerManager() {
    // Another manager may have registered since; its registration must not be wiped.
    if (accounts_.authorizationTokenReceiver() == this) accounts_.setAuthorizationTokenReceiver(nullptr);
}

void ServerManager::setupRequestManager() {
    // Both pointers are null on the first call, from the constructor. Later the old clients are
    // retired rather than deleted here, so that their requests can finish.
    if (requestManager_) requestManager_->retire();
    if (programFileManager_) programFileManager_->retire();
    const std::optional<QString> root = config_.serverAPIURLString();
    requestManager_ = new ServiceClient(root ? std::optional(QUrl(*root)) : std::nullopt, 30s, ServiceClient::jsonContentTypes, this);
    requestManager_->requestSerializer().headers.append({"Accept-Language", ConfigManager::languageCode().toUtf8()});
    // This hook serves the whole-percent uploads, which find their callback in progressBlocks_.
    // Unrounded progress goes to the client with the task itself.
    requestManager_->setTaskDidSendBodyDataBlock([this](const ServiceTask& task, qint64, qint64 sent, qint64 expected) {
        taskDidSendBodyData(task, sent, expected);
    });
    programFileManager_ = new ServiceClient(std::nullopt, 10s,
                                            {QStringLiteral("text/plain"), QStringLiteral("application/json"),
                                             QStringLiteral("application/octet-stream")},
                                            this);
    programFileManager_->setMaximumResponseSize(BoundedFile::programFileLimit);
    // Uploads still running on the retired client keep their future but lose their whole-percent
    // callback.
    progressBlocks_.clear();
    // The new client carries no token, so nobody is authorized until one is set again.
    isAuthorized_ = false;
}

void ServerManager::setAuthorizationToken(const std::optional<QString>& token) {
    HttpHeaders& headers = requestManager_->requestSerializer().headers;
    // Removing first, whatever the case of the name, keeps at most one such header: setting "abc"
    // and then "def" leaves only "Token def". Requests made later carry it.
    headers.removeIf([](const auto& header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    if (token) headers.append({"Authorization", "Token " + token->toUtf8()});
    // Tells only that a token is set, not that the service has accepted it.
    isAuthorized_ = token.has_value();
}

// Online when the service it is pointed at can be reached: one on this machine answers without a
// network connection.
bool ServerManager::isOnline() const {
    const std::optional<QString> root = config_.serverAPIURLString();
    return root ? reachability_.reaches(QUrl(*root)) : reachability_.isReachable();
}

bool ServerManager::isOnlineViaWiFi() const {
    const std::optional<QString> root = config_.serverAPIURLString();
    return root ? reachability_.reachesViaWiFi(QUrl(*root)) : reachability_.isReachableViaWiFi();
}

QFuture<QJsonValue> ServerManager::getPath(const QString& path, const QVariantMap& parameters) {
    return request("GET", path, parameters);
}

QFuture<QJsonValue> ServerManager::optionsPath(const QString& path) { return request("OPTIONS", path, {}); }

QFuture<QJsonValue> ServerManager::postPath(const QString& path, const QVariantMap& parameters) {
    return request("POST", path, parameters);
}

QFuture<QJsonValue> ServerManager::putPath(const QString& path, const QVariantMap& parameters) {
    return request("PUT", path, parameters);
}

QFuture<QJsonValue> ServerManager::deletePath(const QString& path, const QVariantMap& parameters) {
    return request("DELETE", path, parameters);
}

QFuture<QJsonValue> ServerManager::patchPath(const QString& path, const QVariantMap& parameters) {
    return request("PATCH", path, parameters);
}

QFuture<QJsonValue> ServerManager::patchPath(const QString& path, const QVariantMap& parameters,
                                             const ServiceClient::Construction& construction, ProgressBlock progressBlock) {
    // An empty body builder means there is no form to stream, so the progress callback is not used
    // either.
    if (!construction) return request("PATCH", path, parameters);
    return multipart("PATCH", path, parameters, construction, std::move(progressBlock), MultipartKind{.wholePercent = true, .translateFailures = false});
}

QFuture<QJsonValue> ServerManager::postPath(const QString& path, const QVariantMap& parameters,
                                            const ServiceClient::Construction& construction, ProgressBlock progressBlock) {
    return multipart("POST", path, parameters, construction, std::move(progressBlock), MultipartKind{.wholePercent = false, .translateFailures = true});
}

QFuture<QJsonValue> ServerManager::uploadPath(const QString& path, const QVariantMap& parameters,
                                              const ServiceClient::Construction& construction, ProgressBlock progressBlock) {
    return multipart("POST", path, parameters, construction, std::move(progressBlock), MultipartKind{.wholePercent = true, .translateFailures = true});
}

QFuture<QByteArray> ServerManager::downloadFileFromPath(const QString& address) {
    // The expiry check applies here too, although this client sends no token.
    if (std::optional<Error> expired = errorForExpiredToken()) return Futures::failed<QByteArray>(*expired);
    ServiceClient::Call call;
    try {
        call = programFileManager_->dataTask("GET", QUrl(address).toString(), {});
    } catch (const Error& refusal) {
        // Passed on as it is, whereas request() and multipart() turn a refusal into the service
        // error.
        return Futures::failed<QByteArray>(refusal);
    }
    // A failed response skips this continuation, so its error reaches the caller unchanged.
    return call.response.then([](const HttpResponse& response) { return response.body; });
}

std::optional<Error> ServerManager::errorForExpiredToken() {
    if (!accounts_.isTokenExpired()) return std::nullopt;
    // Posted on a later turn so that the caller already holds its failed future when observers
    // react, for example by signing the user out. Each call that finds the token expired posts
    // again.
    onLaterTurn([] { NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification); });
    return errorWithCode(ExpiredSession, 0, {}, messageForErrorCode(ExpiredSession));
}

QFuture<QJsonValue> ServerManager::request(const QByteArray& method, const QString& path, const QVariantMap& parameters) {
    if (std::optional<Error> expired = errorForExpiredToken()) return Futures::failed<QJsonValue>(*expired);
    ServiceClient::Call call;
    try {
        // The client throws when it refuses a request before sending. Catching it here means
        // callers meet failures in one place, the future.
        call = requestManager_->dataTask(method, path, parameters);
    } catch (const Error& refusal) {
        return Futures::failed<QJsonValue>(errorForRefusal(refusal));
    }
    return answerOf(call, true);
}

QFuture<QJsonValue> ServerManager::multipart(const QByteArray& method, const QString& path, const QVariantMap& parameters,
                                             const ServiceClient::Construction& construction, ProgressBlock progressBlock,
                                             MultipartKind kind) {
    if (std::optional<Error> expired = errorForExpiredToken()) return Futures::failed<QJsonValue>(*expired);
    ServiceClient::Progress unrounded;
    // Progress takes one of two ways: unrounded fractions are handed to the client now, whole
    // percents go through the table below once the task has an identifier.
    if (progressBlock && !kind.wholePercent)
        unrounded = [progressBlock](qint64 done, qint64 total) { progressBlock(double(done) / double(total)); };
    ServiceClient::Call call;
    try {
        call = requestManager_->multipartTask(method, path, parameters, construction, std::move(unrounded));
    } catch (const Error& refusal) {
        return Futures::failed<QJsonValue>(errorForRefusal(refusal));
    }
    // The identifier is known only after the task is made. The entry must be in before answerOf
    // attaches the continuation that removes it, or a request that had already ended could leave
    // it behind.
    if (progressBlock && kind.wholePercent) progressBlocks_.insert(call.task->taskIdentifier, std::move(progressBlock));
    return answerOf(call, kind.translateFailures);
}

QFuture<QJsonValue> ServerManager::answerOf(const ServiceClient::Call& call, bool translateFailures) {
    // The progress entry goes before the caller hears of the end, whichever it is; a manager gone
    // meanwhile leaves the failure as the client gave it.
    return Futures::whenSettled(call.response, nullptr,
                                [self = QPointer<ServerManager>(this), task = call.task, translateFailures](QFuture<HttpResponse> done) {
                                    if (self) self->progressBlocks_.remove(task->taskIdentifier);
                                    const std::optional<Error> failure = Futures::failureOf(done);
                                    // A cancelled future without an error has no result to read,
                                    // so it is passed on as a cancellation before done.result() is
                                    // reached.
                                    if (done.isCanceled() && !failure) throw Futures::Cancelled{};
                                    try {
                                        if (failure) throw *failure;
                                        // Inside the try on purpose: an Error thrown while reading
                                        // the body of a successful answer is translated like a
                                        // failed request.
                                        return ServiceClient::jsonObject(done.result());
                                    } catch (const Error& error) {
                                        throw translateFailures && self ? self->errorForOperation(task.get(), error) : error;
                                    }
                                });
}

// Refused before sending: an address off the service keeps its own clear message; a form that
// cannot be built is a failure of code 0 with the form's details.
Error ServerManager::errorForRefusal(const Error& refusal) const {
    // Code 0 has no text in the message table, so the refusal's own message, given as the
    // fallback, is what the user sees.
    if (refusal.domain() == ServiceClient::errorDomain) return errorWithCode(Unknown, 0, refusal.userInfo(), refusal.message());
    return errorWithCode(Unknown, refusal.userInfo());
}

void ServerManager::taskDidSendBodyData(const ServiceTask& task, qint64 totalBytesSent, qint64 totalBytesExpected) {
    // Tasks without an entry are ordinary here: JSON requests, and forms sent without a callback
    // or with unrounded progress.
    const auto entry = progressBlocks_.constFind(task.taskIdentifier);
    if (entry == progressBlocks_.constEnd() || totalBytesExpected <= 0) return;
    // The callback is copied out of the table, so it still runs if the entry is removed in the
    // meantime. A last report can therefore arrive after the answer.
    onLaterTurn([block = *entry, fraction = wholePercent(totalBytesSent, totalBytesExpected)] { block(fraction); });
}

double ServerManager::wholePercent(qint64 totalBytesSent, qint64 totalBytesExpected) {
    if (totalBytesExpected <= 0) return 0;
    // Multiplying before the integer division does the cutting: 2 of 3 bytes gives 200 / 3 = 66,
    // hence 0.66. The result is 1 only once the full body is sent.
    return double(totalBytesSent * 100 / totalBytesExpected) / 100.0;
}

}  // namespace kuldar
