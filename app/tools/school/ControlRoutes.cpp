/*
 * Lets a running school be changed from outside: accounts are switched on or off by name, and
 * faults are added or cleared. Each handler passes the request on to call.school, which holds the
 * state, so nothing is kept here. The routes need no sign-in, which lets them work before any
 * account is active.
 */
#include "app/tools/school/ControlRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolFaultRule.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;

// The school reports whether it could activate the name; if not, the answer is 404.
ServiceReply activate(SchoolCall& call) {
    if (!call.school.activateAccount(call.segment(QStringLiteral("name")))) return SchoolReplies::notFound();
    return ServiceReply::json(QJsonObject{{QStringLiteral("activated"), call.segment(QStringLiteral("name"))}});
}

ServiceReply disable(SchoolCall& call) {
    if (!call.school.disableAccount(call.segment(QStringLiteral("name")))) return SchoolReplies::notFound();
    return ServiceReply::json(QJsonObject{{QStringLiteral("disabled"), call.segment(QStringLiteral("name"))}});
}

// The body as SchoolFaultRule reads it.
ServiceReply addFault(SchoolCall& call) {
    const SchoolFaultRule::Parsed parsed = SchoolFaultRule::fromJson(call.fields);
    if (!parsed.error.isEmpty()) return SchoolReplies::badRequest(parsed.error);
    // Reached only when the whole body parsed, so a bad rule adds none of its faults.
    for (const SchoolFault& fault : parsed.faults) call.school.addFault(fault);
    // Names the first fault's path even when several were added; first() needs a parse without
    // error to give at least one.
    return ServiceReply::json(QJsonObject{{QStringLiteral("path"), parsed.faults.first().pathPrefix}}, 201);
}

}  // namespace

void ControlRoutes::addTo(SchoolRouter& router) {
    router.add("POST", QStringLiteral("/school/activate/<name>/"), Access::Open, activate);
    router.add("POST", QStringLiteral("/school/disable/<name>/"), Access::Open, disable);
    router.add("POST", QStringLiteral("/school/faults/"), Access::Open, addFault);
    // Clears all faults at once; there is no route for a single one.
    router.add("DELETE", QStringLiteral("/school/faults/"), Access::Open, [](SchoolCall& call) {
        call.school.clearFaults();
        return ServiceReply::raw(204, {}, {});
    });
}

}  // namespace kuldar
