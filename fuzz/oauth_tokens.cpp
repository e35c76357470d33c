// A sign-in's tokens come from the network: the token endpoint's reply, and the identity token it
// carries, whose claims fill in forms. Any bytes are read without crashing: a reply gives tokens
// only when it is a JSON object without "error", and an identity token names a user only when it
// has the three parts of a JWT, the token itself kept whole. The input is the reply; its first
// line is also read as an identity token of its own.
#include "app/account/oauth/IdTokenClaims.h"
#include "app/account/oauth/TokenReply.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

void readIdentityToken(const QString& token) {
    const std::optional<kuldar::GoogleUser> user = kuldar::IdTokenClaims::userOf(token);
    kuldar::fuzz::check(!user || token.count(QLatin1Char('.')) == 2, "only a token of three parts names a user");
    if (user) kuldar::fuzz::check(user->idToken == token, "the token is kept whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    readIdentityToken(QString::fromUtf8(body.left(body.indexOf('\n'))));
    for (const bool transportFailed : {false, true}) {
        const kuldar::TokenReply reply = kuldar::TokenReply::read(body, transportFailed);
        const QJsonDocument document = QJsonDocument::fromJson(body);
        const bool grants = !transportFailed && document.isObject() && !document.object().contains(QLatin1String("error"));
        kuldar::fuzz::check(reply.tokens.has_value() == grants, "tokens come only from an object without an error");
        kuldar::fuzz::check(!reply.tokens || (reply.error.isEmpty() && reply.description.isEmpty()), "tokens come with no error");
        if (reply.tokens) readIdentityToken(reply.tokens->value(QStringLiteral("id_token")).toString());
    }
    return 0;
}
