#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// What the password sign-in sends and when it may: the user name without the spaces and tabs
// around it, the password exactly as typed (a password of spaces is a password).
class SignInFields {
public:
    enum class Field { UserName, Password };
    struct Problem {
        QString message;  // not yet looked up in the string table
        Field field;
    };

    static QString trimmedUserName(const QString& text);
    // None when the sign-in may go on.
    static std::optional<Problem> problemWith(const QString& userName, const QString& password);
};

}  // namespace kuldar
