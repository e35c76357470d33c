/*
 * Plays both server steps of an OAuth code sign-in on the local machine. The authorization request
 * is recorded, and the token request is later checked against the challenge in that record, so the
 * two must come in this order. Tests set the answer and the claims before the step they affect,
 * and read the recorded queries and the request count afterwards.
 */
#pragma once

#include "app/account/oauth/Pkce.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace kuldar::test {

// An OAuth provider on a loopback port: its authorization endpoint sends the browser straight back
// to the redirect address with a code and the request's state (or what the test chose instead),
// and its token endpoint gives an ID token for that code only with the verifier whose S256
// challenge came with the authorization.
class FakeOAuthProvider {
public:
    // Deny and WrongState take effect at the authorization endpoint, RefuseToken only at the token
    // endpoint, after a normal redirect with a code.
    enum class Answer { Grant, Deny, WrongState, RefuseToken };

    FakeOAuthProvider() {
        server.route("/authorize", [this](const QHttpServerRequest& request) { return authorize(request); });
        server.route("/token", [this](const QHttpServerRequest& request) { return token(request); });
        // With no port named, the system picks a free one, so several providers can run side by
        // side; url() is usable only after this.
        port = server.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }

    // Builds the three dot-separated parts of a JWT. The last part is fixed text, so the claims
    // are the only content that varies.
    static QString idTokenFor(const QJsonObject& claims) {
        const auto encode = [](const QByteArray& bytes) {
            // JWT parts use the URL-safe Base64 alphabet without the trailing = padding.
            return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        };
        return QString::fromLatin1(encode(R"({"alg":"RS256"})") + "." + encode(QJsonDocument(claims).toJson(QJsonDocument::Compact)) +
                                   ".signature");
    }

    QHttpServer server;
    quint16 port = 0;
    Answer answer = Answer::Grant;
    QJsonObject claims{{"email", "ada@school.test"}, {"given_name", "Ada"}, {"family_name", "Lovelace"}};
    QUrlQuery authorization;  // the last authorization request
    QUrlQuery tokenRequest;   // the last token request
    int tokenRequests = 0;

private:
    QHttpServerResponse authorize(const QHttpServerRequest& request) {
        authorization = QUrlQuery(request.url());
        // The redirect address is itself percent-encoded inside the query, so it needs full
        // decoding before it can be used as a URL.
        QUrl back(authorization.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QUrlQuery query;
        const QString state = authorization.queryItemValue("state", QUrl::FullyDecoded);
        if (answer == Answer::Deny) {
            query.addQueryItem("error", "access_denied");
            // A refusal also returns the state, so the client can match it to its request.
            query.addQueryItem("state", state);
        } else {
            query.addQueryItem("code", "code-1");
            query.addQueryItem("state", answer == Answer::WrongState ? QStringLiteral("forged") : state);
        }
        // This replaces any query that the redirect address already had.
        back.setQuery(query);
        QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
        response.setHeader("Location", back.toEncoded());
        return response;
    }

    QHttpServerResponse token(const QHttpServerRequest& request) {
        // Counted before any check, so refused requests are included.
        ++tokenRequests;
        // The form-encoded body has the same syntax as a URL query and is parsed as one.
        tokenRequest = QUrlQuery(QString::fromUtf8(request.body()));
        const QByteArray verifier = tokenRequest.queryItemValue("code_verifier", QUrl::FullyDecoded).toLatin1();
        // A missing verifier fails outright; otherwise its challenge must equal the one recorded
        // by the last authorization.
        const bool proven = !verifier.isEmpty() &&
                            Pkce::challengeFor(verifier) == authorization.queryItemValue("code_challenge", QUrl::FullyDecoded).toLatin1();
        // A chosen refusal, a failed proof and a wrong code all give the same 400 reply, so a test
        // that needs to know the cause has to look at tokenRequest.
        if (answer == Answer::RefuseToken || !proven || tokenRequest.queryItemValue("code") != "code-1")
            return QHttpServerResponse("application/json", R"({"error": "invalid_grant"})", QHttpServerResponse::StatusCode::BadRequest);
        const QJsonObject body{{"access_token", "access"}, {"token_type", "Bearer"}, {"expires_in", 3600}, {"id_token", idTokenFor(claims)}};
        return QHttpServerResponse("application/json", QJsonDocument(body).toJson());
    }
};

}  // namespace kuldar::test
