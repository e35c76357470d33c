/*
 * Checks the typed user name and password and reports the first problem together with its field.
 */
#include "app/account/signin/SignInFields.h"

namespace kuldar {

namespace {
bool isBlank(QChar character) { return character == QLatin1Char(' ') || character == QLatin1Char('\t'); }
}  // namespace

QString SignInFields::trimmedUserName(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start))) ++start;
    while (end > start && isBlank(text.at(end - 1))) --end;
    // For " ann " start stops at 1 and end at 4, which gives "ann"; for blanks alone they meet and
    // the result is empty.
    return text.mid(start, end - start);
}

std::optional<SignInFields::Problem> SignInFields::problemWith(const QString& userName, const QString& password) {
    if (trimmedUserName(userName).isEmpty()) return Problem{QStringLiteral("Please enter a username"), Field::UserName};
    if (password.isEmpty()) return Problem{QStringLiteral("Please enter your password"), Field::Password};
    return std::nullopt;
}

}  // namespace kuldar
