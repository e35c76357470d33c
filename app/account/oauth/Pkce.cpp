/*
 * Makes the random PKCE verifier and derives the challenge from it.
 */
#include "app/account/oauth/Pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace kuldar {

namespace {
constexpr int verifierLength = 64;
// Unpadded base64url turns the 32-byte digest into 43 characters that need no escaping in a URL.
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}  // namespace

QByteArray Pkce::makeVerifier() {
    static const QByteArray alphabet = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~");
    QByteArray verifier(verifierLength, Qt::Uninitialized);
    // bounded() leaves out its upper limit, so with 66 characters the index runs from 0 to 65.
    for (char& character : verifier) character = alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return verifier;
}

QByteArray Pkce::challengeFor(const QByteArray& verifier) {
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(base64Url);
}

}  // namespace kuldar
