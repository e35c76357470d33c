#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kuldar {

// The signed-in user's token, when it expires and the kind of account, kept in the credential
// store as a JSON object {"authToken", "expiryDate", "accountType"}; the date as
// "yyyy-MM-dd HH:mm:ss" in UTC.
struct UserCredentials {
    QString authToken;
    std::optional<QDateTime> expiryDate;  // set only by the token refresh
    QString accountType;                  // "User_Instructor" or "User_Student"

    QString toJson() const;
    // None unless the text is an object holding all three keys as readable texts.
    static std::optional<UserCredentials> fromJson(const QString& text);

    friend bool operator==(const UserCredentials&, const UserCredentials&) = default;
};

}  // namespace kuldar
