/*
 * Turns a password and a salt into a fixed-length key and checks a password by deriving the key
 * again, so the salt must be kept beside the key.
 */
#include "app/tools/school/SchoolPasswords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace kuldar::SchoolPasswords {

namespace {
// Neither value is stored with a key, so changing one makes existing keys stop matching.
constexpr int iterations = 20000;
constexpr int keyLength = 32;
}  // namespace

QByteArray newSalt() {
    QByteArray salt(16, '\0');
    // The 16 bytes are filled as 16 / 4 = 4 words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / int(sizeof(quint32)));
    return salt;
}

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, keyLength);
}

bool matches(const QString& password, const QByteArray& salt, const QByteArray& key) {
    const QByteArray derived = derive(password, salt);
    if (derived.size() != key.size()) return false;
    unsigned char difference = 0;
    // Differing bits accumulate over the whole key, with no early exit.
    for (qsizetype i = 0; i < key.size(); ++i) difference |= static_cast<unsigned char>(derived[i] ^ key[i]);
    return difference == 0;
}

}  // namespace kuldar::SchoolPasswords
