#pragma once

#include <QByteArray>
#include <QString>

namespace kuldar {

// Passwords of the simulated school: PBKDF2 with HMAC-SHA256 over a random salt of their own.
// Only the derived key and the salt are stored; neither the password nor the key is logged.
namespace SchoolPasswords {

QByteArray newSalt();
QByteArray derive(const QString& password, const QByteArray& salt);
// Compared in time independent of where the keys differ.
bool matches(const QString& password, const QByteArray& salt, const QByteArray& key);

}  // namespace SchoolPasswords

}  // namespace kuldar
