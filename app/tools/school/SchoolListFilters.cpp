/*
 * Decides whether a record belongs in a list reply, from the query parameters of the call. Each
 * filter reads one parameter under two names and lets the record through when both are empty, so
 * callers can apply them unconditionally.
 */
#include "app/tools/school/SchoolListFilters.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar::SchoolListFilters {

namespace {

QString eitherOf(const SchoolCall& call, const QString& second, const QString& first) {
    const QString value = call.text(second);
    return value.isEmpty() ? call.text(first) : value;
}

}  // namespace

bool forRobot(const SchoolCall& call, const QJsonObject& record) {
    const QString robot = eitherOf(call, QStringLiteral("products"), QStringLiteral("robot"));
    if (robot.isEmpty()) return true;
    // Empty parts are dropped, so "1,,3" asks for "1" and "3".
    const QStringList asked = robot.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QJsonArray robots = record.value(QStringLiteral("robots")).toArray();
    return std::any_of(robots.begin(), robots.end(), [&](const QJsonValue& r) {
        // Ids are compared as decimal text, so "03" does not match id 3.
        return asked.contains(QString::number(r.toObject().value(QStringLiteral("id")).toInt()));
    });
}

bool forSearch(const SchoolCall& call, const QString& text) {
    const QString search = eitherOf(call, QStringLiteral("search"), QStringLiteral("keyword"));
    return search.isEmpty() || text.contains(search, Qt::CaseInsensitive);
}

}  // namespace kuldar::SchoolListFilters
