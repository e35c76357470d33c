#pragma once

#include "app/content/service/AuthorizationTokenReceiver.h"
#include "app/analytics/AnalyticsReachability.h"
#include "app/content/service/ServiceClient.h"
#include "app/platform/Error.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kuldar {

class ConfigManager;
class ContentAccountLayer;
class ServerReachability;

// The one HTTP client of the content and account service: every request of the application to
// the service goes through its shared instance. Callers give a path ("remixes/", joined to the
// version-1 root with exactly one "/") or an absolute address on the service, and parameters;
// the answer comes as the JSON value of the body (bare values too, null for an empty body), every
// failure as the service error: an Error of domain "ServerManager" whose message is ready to
// show (ServerManagerErrors.cpp).
//
// The signed-in user's token travels in the "Authorization" header ("Token <token>") and only to
// the scheme, host and port of the configured root; another absolute address is refused before
// anything is sent. It is never put in a query, a body or a log line. Before every request the
// account layer is asked whether the token has expired: then nothing is sent, the request fails
// with 401 and "ServerManager_ExpiredAuthenticationNotification" is posted on a later turn.
//
// Raw program files come through a second client without base and without token.
//
// Main thread only: the clients, the progress table and every continuation stay there, which is
// what guards the table.
class ServerManager : public QObject, public AuthorizationTokenReceiver, public AnalyticsReachability {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("ServerManager");
    // The service's codes and the local ones.
    enum Code { ExpiredSession = 401, Cancelled = -999, NoNetwork = -1005, Unknown = 0 };

    // The fraction of a request body sent, 0 to 1.
    using ProgressBlock = std::function<void(double fraction)>;

    // The one client, over the shared configuration, the shared account layer and the system's
    // reachability; made on first use. It registers itself as the account layer's token receiver.
    static ServerManager& sharedInstance();

    // Sets both clients up; hands itself to `accounts` as its token receiver while it lives.
    ServerManager(ConfigManager& config, ContentAccountLayer& accounts, const ServerReachability& reachability,
                  QObject* parent = nullptr);
    ~ServerManager() override;

    // Builds both clients anew from the configuration's current root and language. The token is
    // not carried over: requests go without it until setAuthorizationToken is called again.
    // Requests under way run to their end on the clients they started on.
    void setupRequestManager();
    // Sets the "Authorization" header (none removes it).
    void setAuthorizationToken(const std::optional<QString>& token) override;
    bool isAuthorized() const { return isAuthorized_; }

    bool isOnline() const override;
    // Whether the active environment names a content service at all (the shipped one leaves it
    // under .invalid): without one nothing of the classroom side can load, whatever the network.
    bool hasConfiguredService() const;
    bool isOnlineViaWiFi() const;
    bool isOnlineAndAuthorized() const { return isAuthorized_ && isOnline(); }

    QFuture<QJsonValue> getPath(const QString& path, const QVariantMap& parameters = {});
    QFuture<QJsonValue> optionsPath(const QString& path);
    QFuture<QJsonValue> postPath(const QString& path, const QVariantMap& parameters = {});
    QFuture<QJsonValue> putPath(const QString& path, const QVariantMap& parameters = {});
    QFuture<QJsonValue> deletePath(const QString& path, const QVariantMap& parameters = {});
    QFuture<QJsonValue> patchPath(const QString& path, const QVariantMap& parameters = {});
    // With a body builder a streamed multipart PATCH, whose failures come as the HTTP client gives
    // them (not turned into the service error, no expired-session notification); progress in
    // whole percent. Without one a PATCH with a JSON body.
    QFuture<QJsonValue> patchPath(const QString& path, const QVariantMap& parameters,
                                  const ServiceClient::Construction& construction, ProgressBlock progressBlock);
    // A multipart POST; progress as the HTTP client reports it, unrounded.
    QFuture<QJsonValue> postPath(const QString& path, const QVariantMap& parameters,
                                 const ServiceClient::Construction& construction, ProgressBlock progressBlock);
    // A multipart POST; progress in whole percent, cut toward zero (999 of 1000 bytes is 0.99).
    QFuture<QJsonValue> uploadPath(const QString& path, const QVariantMap& parameters,
                                   const ServiceClient::Construction& construction, ProgressBlock progressBlock);
    // The bytes of a program file at a complete address, without token; failures as the HTTP
    // client gives them.
    QFuture<QByteArray> downloadFileFromPath(const QString& address);

    // The error a request fails with when the stored token has expired (posting the notification
    // on a later turn), or none.
    std::optional<Error> errorForExpiredToken();

    // The service error of a failed request: its task (the answer, if one came) and the
    // client's error. An answer of status 401 posts the expired-session notification at once.
    Error errorForOperation(const ServiceTask* task, const Error& error);
    Error errorWithCode(int code, const QVariantMap& userInfo = {}) const;
    Error errorWithCode(int code, int statusCode, const QVariantMap& userInfo, const std::optional<QString>& fallbackMessage) const;
    // The error of an answer that came but is not what the request needs (the code the caller
    // reports it with, Unknown by default).
    Error unreadableReplyError(int code = Unknown, const QVariantMap& userInfo = {}) const;
    static QString titleForErrorCode(int code);
    QString messageForErrorCode(int code) const;
    QString messageForErrorCode(int code, int statusCode, const std::optional<QString>& fallbackMessage) const;

    // A share of a body in whole percent, cut toward zero: 999 of 1000 bytes is 0.99.
    static double wholePercent(qint64 totalBytesSent, qint64 totalBytesExpected);

    // The two clients, as they are now.
    ServiceClient& requestManager() { return *requestManager_; }
    ServiceClient& programFileManager() { return *programFileManager_; }
    // Progress callbacks of uploads under way.
    qsizetype progressBlockCount() const { return progressBlocks_.size(); }

private:
    // The three kinds of multipart request: how progress is reported and whether failures become
    // the service error.
    struct MultipartKind {
        bool wholePercent;
        bool translateFailures;
    };

    QFuture<QJsonValue> request(const QByteArray& method, const QString& path, const QVariantMap& parameters);
    QFuture<QJsonValue> multipart(const QByteArray& method, const QString& path, const QVariantMap& parameters,
                                  const ServiceClient::Construction& construction, ProgressBlock progressBlock, MultipartKind kind);
    QFuture<QJsonValue> answerOf(const ServiceClient::Call& call, bool translateFailures);
    Error errorForRefusal(const Error& refusal) const;
    Error mappedError(int status, const Error& error);
    void taskDidSendBodyData(const ServiceTask& task, qint64 totalBytesSent, qint64 totalBytesExpected);

    ConfigManager& config_;
    ContentAccountLayer& accounts_;
    const ServerReachability& reachability_;
    QPointer<ServiceClient> requestManager_;
    QPointer<ServiceClient> programFileManager_;
    QHash<quint64, ProgressBlock> progressBlocks_;
    bool isAuthorized_ = false;
};

}  // namespace kuldar
