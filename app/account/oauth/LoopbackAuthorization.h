#pragma once

#include "app/account/oauth/GoogleSignInClient.h"
#include "link/platform/MainQueue.h"

#include <QObject>

class QOAuth2AuthorizationCodeFlow;

namespace kuldar {

class LoopbackReplyHandler;

// One Google sign-in in the system browser: an authorization-code request with PKCE whose
// redirect comes back to a server on 127.0.0.1, and the exchange of the code for the tokens.
// Answers its completion once: the user of the ID token, or an error (Canceled when the user
// refused, another sign-in took its place or nobody answered in time).
class LoopbackAuthorization : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes timeout{5};

    LoopbackAuthorization(const GoogleClientConfiguration& configuration, const QStringList& scopes,
                          GoogleSignInClient::Completion completion, QObject* parent = nullptr);
    ~LoopbackAuthorization() override;

    void start();
    // Answers Canceled, unless it has answered already.
    void cancel();
    // Ends without answering.
    void abandon();
    bool hasAnswered() const { return answered_; }

private:
    void configureFlow(const GoogleClientConfiguration& configuration, const QStringList& scopes);
    void openBrowser(const QUrl& url);
    void callbackReceived(const QVariantMap& values);
    void tokensReceived(const QVariantMap& tokens);
    void fail(int code, const QString& reason);
    void answer(const std::optional<GoogleUser>& user, const std::optional<Error>& error);

    GoogleSignInClient::Completion completion_;
    LoopbackReplyHandler* handler_;
    QOAuth2AuthorizationCodeFlow* flow_;
    QByteArray verifier_;
    QString state_;
    MainQueue::TaskId timeout_ = 0;
    bool answered_ = false;
};

}  // namespace kuldar
