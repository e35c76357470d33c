/*
 * Reads fault switches from a JSON object, a command-line text or a whole file, passing all three
 * through the same checks. The text and file forms only build objects and hand them to the JSON
 * form, so defaults and limits are set in one place. Errors are returned as text beside an empty
 * fault list, not thrown, and callers must look at the error first.
 */
#include "app/tools/school/SchoolFaultRule.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kuldar::SchoolFaultRule {

namespace {

using Kind = SchoolFault::Kind;
using Garbage = SchoolFault::Garbage;

// The names are spelled out again in the error text of fromJson, so a new entry has to be added
// there too.
const QList<std::pair<QString, Kind>> kinds{{QStringLiteral("fail"), Kind::FailWithCode},
                                            {QStringLiteral("drop"), Kind::DropConnection},
                                            {QStringLiteral("slow"), Kind::AnswerSlowly},
                                            {QStringLiteral("garbage"), Kind::Garbage},
                                            {QStringLiteral("refuse"), Kind::Refuse}};
const QList<std::pair<QString, Garbage>> garbages{{QStringLiteral("truncated"), Garbage::TruncatedJson},
                                                  {QStringLiteral("types"), Garbage::WrongTypes},
                                                  {QStringLiteral("html"), Garbage::Html}};

// The match is exact and case-sensitive: "Fail" finds nothing.
template <typename T>
std::optional<T> named(const QList<std::pair<QString, T>>& table, const QString& name) {
    for (const auto& [text, value] : table)
        if (text == name) return value;
    return std::nullopt;
}

Parsed failed(const QString& error) { return {{}, error}; }

// Text is accepted because fromText stores every value as a string. The fallback serves only a
// field that is neither number nor text; text that is no number gives 0.
int number(const QJsonObject& rule, const QString& name, int otherwise) {
    const QJsonValue value = rule.value(name);
    if (value.isDouble()) return value.toInt();
    if (value.isString()) return value.toString().toInt();
    return otherwise;
}

}  // namespace

Parsed fromJson(const QJsonObject& rule) {
    SchoolFault fault;
    const QString kindName = rule.value(QStringLiteral("kind")).toString();
    const std::optional<Kind> kind = named(kinds, kindName);
    if (!kind) return failed(QStringLiteral("The kind must be \"fail\", \"drop\", \"slow\", \"garbage\" or \"refuse\", not \"%1\".").arg(kindName));
    fault.kind = *kind;
    fault.pathPrefix = rule.value(QStringLiteral("path")).toString();
    // A missing path becomes "/", which every path starting with a slash meets; "api" becomes
    // "/api".
    if (!fault.pathPrefix.startsWith(QLatin1Char('/'))) fault.pathPrefix.prepend(QLatin1Char('/'));
    // The switches themselves never fail, so that they can always be turned off again.
    if (fault.pathPrefix.startsWith(QLatin1String("/school")))
        return failed(QStringLiteral("The school's own switches under /school/ cannot be made to fail."));
    // Upper case is needed because SchoolFault::meets compares the method exactly. A missing
    // method stays empty and meets any.
    fault.method = rule.value(QStringLiteral("method")).toString().toUpper().toLatin1();
    fault.code = number(rule, QStringLiteral("code"), 0);
    // The wait is held between none and ten minutes.
    fault.delayMs = std::clamp(number(rule, QStringLiteral("delay_ms"), 0), 0, 600000);
    fault.count = number(rule, QStringLiteral("count"), -1);
    // A count of 0 means no limit here, the same as leaving it out.
    if (fault.count == 0) fault.count = -1;
    // 0 stands for a status that was not given; what that leads to depends on the kind.
    const int status = number(rule, QStringLiteral("status"), 0);
    if (fault.kind == Kind::Garbage) {
        const QString bodyName = rule.value(QStringLiteral("body")).toString(QStringLiteral("truncated"));
        const std::optional<Garbage> garbage = named(garbages, bodyName);
        if (!garbage) return failed(QStringLiteral("The body must be \"truncated\", \"types\" or \"html\", not \"%1\".").arg(bodyName));
        fault.garbage = *garbage;
        // 0 is kept, so that the route's own status stands; a given 700 becomes 599.
        fault.status = status == 0 ? 0 : std::clamp(status, 100, 599);
    } else {
        // Only error statuses are let through: 200 becomes 400, and none given becomes 500.
        fault.status = status == 0 ? 500 : std::clamp(status, 400, 599);
    }
    return {{fault}, {}};
}

Parsed fromText(const QString& rule) {
    QJsonObject object;
    for (const QString& field : rule.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        // This catches both a missing "=" (-1) and an empty name (0). Only the first "=" splits,
        // so a value may hold more of them, but it cannot hold a comma.
        if (equals <= 0) return failed(QStringLiteral("\"%1\" is no name=value pair.").arg(field));
        object.insert(field.left(equals).trimmed(), field.mid(equals + 1).trimmed());
    }
    return fromJson(object);
}

Parsed fromFileText(const QByteArray& text) {
    // An empty file is a success with no faults, not an error.
    if (text.trimmed().isEmpty()) return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) return failed(QStringLiteral("The faults file is no JSON: %1.").arg(error.errorString()));
    if (!document.isArray()) return failed(QStringLiteral("The faults file must hold an array of faults."));
    Parsed all;
    for (const QJsonValue& entry : document.array()) {
        const Parsed one = fromJson(entry.toObject());
        // One bad entry rejects the whole file, dropping the faults read before it. An entry that
        // is no object turns into an empty one and fails for its missing kind.
        if (!one.error.isEmpty()) return one;
        all.faults += one.faults;
    }
    return all;
}

}  // namespace kuldar::SchoolFaultRule
