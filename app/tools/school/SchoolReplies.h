#pragma once

#include "app/tools/http/ServiceReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kuldar {

struct SchoolCall;

// The simulated school's answers: the service's error body and its list pages.
namespace SchoolReplies {

// {"errors": [{"code": code, "message": message}]} with the status.
ServiceReply error(int status, int code, const QString& message);
ServiceReply notFound();
ServiceReply forbidden();
ServiceReply badRequest(const QString& message);
ServiceReply missingField(const QString& name);
ServiceReply signInNeeded();
// One page of `items` in the service's list form {"count", "next", "previous", "results"}: the
// page named by the query's "page" (from 1), its links repeating the call's other parameters.
QJsonObject page(const SchoolCall& call, const QJsonArray& items, int pageSize = 10);

}  // namespace SchoolReplies

}  // namespace kuldar
