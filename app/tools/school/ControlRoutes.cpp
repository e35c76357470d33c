#include "app/tools/school/ControlRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

#include <algorithm>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;

ServiceReply activate(SchoolCall& call) {
    if (!call.school.activateAccount(call.segment(QStringLiteral("name")))) return SchoolReplies::notFound();
    return ServiceReply::json(QJsonObject{{QStringLiteral("activated"), call.segment(QStringLiteral("name"))}});
}

ServiceReply disable(SchoolCall& call) {
    if (!call.school.disableAccount(call.segment(QStringLiteral("name")))) return SchoolReplies::notFound();
    return ServiceReply::json(QJsonObject{{QStringLiteral("disabled"), call.segment(QStringLiteral("name"))}});
}

// {"kind": "fail" | "drop" | "slow", "path": prefix, "status", "code", "delay_ms", "count"}.
ServiceReply addFault(SchoolCall& call) {
    SchoolFault fault;
    const QString kind = call.text(QStringLiteral("kind"));
    if (kind == QLatin1String("fail"))
        fault.kind = SchoolFault::Kind::FailWithCode;
    else if (kind == QLatin1String("drop"))
        fault.kind = SchoolFault::Kind::DropConnection;
    else if (kind == QLatin1String("slow"))
        fault.kind = SchoolFault::Kind::AnswerSlowly;
    else
        return SchoolReplies::badRequest(QStringLiteral("The kind must be \"fail\", \"drop\" or \"slow\"."));
    fault.pathPrefix = call.text(QStringLiteral("path"));
    // The switches themselves never fail, so that they can be turned off again.
    if (fault.pathPrefix.isEmpty() || fault.pathPrefix.startsWith(QLatin1String("/school")))
        fault.pathPrefix = QStringLiteral("/api/");
    const QJsonValue status = call.field(QStringLiteral("status"));
    fault.status = status.isUndefined() ? 500 : std::clamp(call.text(QStringLiteral("status")).toInt(), 400, 599);
    fault.code = call.text(QStringLiteral("code")).toInt();
    fault.delayMs = std::clamp(call.text(QStringLiteral("delay_ms")).toInt(), 0, 120000);
    fault.count = call.field(QStringLiteral("count")).isUndefined() ? -1 : call.text(QStringLiteral("count")).toInt();
    if (fault.count == 0) fault.count = -1;
    call.school.faults().add(fault);
    return ServiceReply::json(QJsonObject{{QStringLiteral("path"), fault.pathPrefix}}, 201);
}

}  // namespace

void ControlRoutes::addTo(SchoolRouter& router) {
    router.add("POST", QStringLiteral("/school/activate/<name>/"), Access::Open, activate);
    router.add("POST", QStringLiteral("/school/disable/<name>/"), Access::Open, disable);
    router.add("POST", QStringLiteral("/school/faults/"), Access::Open, addFault);
    router.add("DELETE", QStringLiteral("/school/faults/"), Access::Open, [](SchoolCall& call) {
        call.school.faults().clear();
        return ServiceReply::raw(204, {}, {});
    });
}

}  // namespace kuldar
