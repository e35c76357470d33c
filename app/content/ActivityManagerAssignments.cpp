// A teacher's assignments: sent to the service directly, beside the queue.
#include "app/content/ActivityManager.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"

namespace kuldar {

QFuture<ActivityAssignmentList> ActivityManager::loadAssignments(bool forceLoad) {
    if (!forceLoad && assignments_) return Futures::ready(*assignments_);
    return server().getPath(QStringLiteral("classes/assignments")).then(this, [this](const QJsonValue& reply) {
        if (!reply.isArray()) throw server().unreadableReplyError();
        const ActivityAssignmentList assignments = ActivityAssignmentModel::listFromJson(reply);
        assignments_ = assignments;
        return assignments;
    });
}

QFuture<ActivityAssignmentList> ActivityManager::cancelAssignmentForClass(const QString& assignmentIdentifier, const QString& classIdentifier) {
    const QString path = QStringLiteral("classes/assignments/%1/class/%2/").arg(ServicePaths::segment(assignmentIdentifier), ServicePaths::segment(classIdentifier));
    return Futures::then(server().deletePath(path), this, [this](const QJsonValue&) { return reloadAfterCancel(); }).unwrap();
}

QFuture<ActivityAssignmentList> ActivityManager::cancelAssignmentForStudent(const QString& assignmentIdentifier, const QString& studentIdentifier) {
    const QString path = QStringLiteral("classes/assignments/%1/student/%2/").arg(ServicePaths::segment(assignmentIdentifier), ServicePaths::segment(studentIdentifier));
    return Futures::then(server().deletePath(path), this, [this](const QJsonValue&) { return reloadAfterCancel(); }).unwrap();
}

// The withdrawal is done once the service took the DELETE: a reload that fails then must not
// read as a failed withdrawal (a retry would meet a resource that is gone), so it keeps the
// list held.
QFuture<ActivityAssignmentList> ActivityManager::reloadAfterCancel() {
    return Futures::recover(loadAssignments(true), this, [this](const Error& error) {
        qWarning("The assignments could not be reloaded after a withdrawal: %s", qUtf8Printable(error.message()));
        return assignments_.value_or(ActivityAssignmentList());
    });
}

QFuture<QJsonValue> ActivityManager::approveStudentChallenge(const QString& challengeIdentifier) {
    return server().postPath(QStringLiteral("challenges/%1/approve/").arg(ServicePaths::segment(challengeIdentifier)));
}

}  // namespace kuldar
