#pragma once

#include <QJsonValue>
#include <QString>

// The conversion hooks the content records share for the service's texts.
namespace kuldar::ContentJsonHooks {

// The text with every "http://" made "https://", except a plain address on this machine
// (127.0.0.1, ::1); anything else as it is.
QJsonValue secureAddresses(const QJsonValue& value);
// The first `limit` characters of the text (a character made of two halves is never split), then
// without white space and line breaks at either end.
QString cutAndTrimmed(const QString& text, qsizetype limit);
// Null for a value that is not text or whose trimmed text is empty; else the trimmed text.
QJsonValue trimmedTextOrNull(const QJsonValue& value);

}  // namespace kuldar::ContentJsonHooks
