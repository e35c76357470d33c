/*
 * Reads and writes typed preferences by turning the key into its stored name with rawValue and
 * handing it to the standard user defaults. Nothing is cached here, so each read asks the store
 * again, and two keys with the same raw name would share one value.
 */
#include "app/foundation/core/UserDefaultHelper.h"

#include "app/platform/UserDefaults.h"

namespace kuldar {

qint64 UserDefaultHelper::integer(UserDefaultKey key) { return UserDefaults::standard().integer(rawValue(key)); }

void UserDefaultHelper::setInteger(qint64 value, UserDefaultKey key) {
    UserDefaults::standard().setInteger(rawValue(key), value);
}

QString UserDefaultHelper::string(UserDefaultKey key) { return UserDefaults::standard().string(rawValue(key)); }

void UserDefaultHelper::setString(const QString& value, UserDefaultKey key) {
    UserDefaults::standard().setString(rawValue(key), value);
}

bool UserDefaultHelper::boolValue(UserDefaultKey key) { return UserDefaults::standard().boolValue(rawValue(key)); }

void UserDefaultHelper::setBool(bool value, UserDefaultKey key) { UserDefaults::standard().setBool(rawValue(key), value); }

}  // namespace kuldar
