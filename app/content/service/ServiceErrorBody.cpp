#include "app/content/service/ServiceErrorBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kuldar {

namespace {

constexpr qint64 intMin = std::numeric_limits<int>::min();
constexpr qint64 intMax = std::numeric_limits<int>::max();

int saturated(double value) {
    if (value >= double(intMax)) return int(intMax);
    if (value <= double(intMin)) return int(intMin);
    return int(std::trunc(value));
}

// The integer at the start of a text, as the service's clients have always read it: leading
// blanks, a sign, then digits up to the first other character; no digits read 0. Values past
// the range of the error code stop at its ends.
int integerOfText(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace()) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) negative = text[at++] == QLatin1Char('-');
    qint64 value = 0;
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
        value = value * 10 + (text[at].unicode() - '0');
        if (value > intMax + 1) break;
    }
    if (negative) value = -value;
    return int(std::clamp(value, intMin, intMax));
}

std::optional<int> integerOf(const QJsonValue& value) {
    if (value.isDouble()) return saturated(value.toDouble());
    if (value.isString()) return integerOfText(value.toString());
    return std::nullopt;
}

int codeOf(const QJsonValue& code) {
    const QJsonValue value = code.isArray() ? code.toArray().at(0) : code;
    return integerOf(value).value_or(ServiceErrorBody::unusableCode);
}

std::optional<QString> messageOf(const QJsonValue& message) {
    const QJsonValue value = message.isArray() ? message.toArray().at(0) : message;
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

}  // namespace

ServiceErrorBody ServiceErrorBody::read(const QByteArray& body) {
    ServiceErrorBody read;
    // Qt reads only objects and arrays at the top; a bare value is read inside an array.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
        read.parseError = {{QStringLiteral("reason"), error.error != QJsonParseError::NoError ? error.errorString()
                                                                                               : QStringLiteral("no single JSON value")},
                           {QStringLiteral("offset"), qMax(0, error.offset - 1)}};
        return read;
    }
    const QJsonValue value = document.array().first();
    if (!value.isObject()) {
        read.form = Form::NotObject;
        return read;
    }
    const QJsonArray errors = value.toObject().value(QStringLiteral("errors")).toArray();
    if (errors.isEmpty()) {
        read.form = Form::NoEntry;
        return read;
    }
    const QJsonObject entry = errors.first().toObject();
    read.form = Form::Entry;
    read.code = codeOf(entry.value(QStringLiteral("code")));
    read.message = messageOf(entry.value(QStringLiteral("message")));
    return read;
}

}  // namespace kuldar
