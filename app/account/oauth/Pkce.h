#pragma once

#include <QByteArray>

namespace kuldar {

// Proof that the code being exchanged was asked for by whoever exchanges it: a random verifier
// kept by the application, whose SHA-256 (base64url, unpadded) travels with the authorization
// request.
class Pkce {
public:
    // 64 characters of the unreserved set, from the system's secure random source.
    static QByteArray makeVerifier();
    static QByteArray challengeFor(const QByteArray& verifier);
    static QByteArray method() { return QByteArrayLiteral("S256"); }
};

}  // namespace kuldar
