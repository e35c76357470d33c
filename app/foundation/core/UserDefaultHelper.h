#pragma once

#include "app/foundation/core/UserDefaultKey.h"

#include <QString>

namespace kuldar {

// Typed access to the application's preferences in the standard user defaults. Every write reaches the
// file at once; an absent or mistyped value reads as 0, an empty text or false.
class UserDefaultHelper {
public:
    static qint64 integer(UserDefaultKey key);
    static void setInteger(qint64 value, UserDefaultKey key);
    static QString string(UserDefaultKey key);
    static void setString(const QString& value, UserDefaultKey key);
    static bool boolValue(UserDefaultKey key);
    static void setBool(bool value, UserDefaultKey key);
};

}  // namespace kuldar
