/*
 * Builds the error replies and the pages of lists. The named errors all go through one function
 * and use the HTTP status as the service code too. A page is cut from the complete list on each
 * call, and its links are rebuilt from the request, so filters in the query carry over to the
 * neighbouring pages.
 */
#include "app/tools/school/SchoolReplies.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QUrlQuery>

namespace kuldar::SchoolReplies {

ServiceReply error(int status, int code, const QString& message) {
    return ServiceReply::serviceError(status, code, message);
}

ServiceReply notFound() { return error(404, 404, QStringLiteral("Not found.")); }
ServiceReply forbidden() { return error(403, 403, QStringLiteral("You do not have permission to perform this action.")); }
ServiceReply badRequest(const QString& message) { return error(400, 400, message); }
ServiceReply missingField(const QString& name) { return badRequest(QStringLiteral("The field \"%1\" is required.").arg(name)); }
ServiceReply signInNeeded() { return error(401, 401, QStringLiteral("Authentication credentials were not provided or have expired.")); }

namespace {

QJsonValue linkTo(const SchoolCall& call, int number) {
    QUrlQuery query(call.request.query);
    query.removeAllQueryItems(QStringLiteral("page"));
    // Page 1 is addressed without the parameter, so the link back from page 2 carries no "page".
    if (number > 1) query.addQueryItem(QStringLiteral("page"), QString::number(number));
    // The path's leading "/" is dropped, so the base address has to end with one.
    QString address = call.school.baseUrl() + call.request.path.mid(1);
    if (!query.isEmpty()) address += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    return address;
}

}  // namespace

QJsonObject page(const SchoolCall& call, const QJsonArray& items, int pageSize) {
    // A missing, non-numeric or negative page reads as page 1.
    const int number = std::max(1, call.request.query.queryItemValue(QStringLiteral("page")).toInt());
    const int first = (number - 1) * pageSize;
    QJsonArray results;
    for (int i = first; i < items.size() && i < first + pageSize; ++i) results.append(items.at(i));
    // With 25 items and a page size of 10, page 2 starts at 10 and 20 < 25 gives a next link; page
    // 3 has none. A page past the end has empty results but still a previous link.
    const bool more = first + pageSize < items.size();
    return {{QStringLiteral("count"), items.size()},
            {QStringLiteral("next"), more ? linkTo(call, number + 1) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("previous"), number > 1 ? linkTo(call, number - 1) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("results"), results}};
}

}  // namespace kuldar::SchoolReplies
