#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/ProgramModel.h"

#include <QJsonValue>
#include <QStringList>

namespace kuldar {

class ContentAccountLayer;

// The pending-upload pass: every stored program changed here (status 1) or deleted here (2),
// newest change first, one after the other, each looked up again by localId when its turn comes.
//
// A changed program is marked as being sent (3). The service has never seen it (an identifier
// made here): uploaded (uploadLocalProgram). Else the service's copy is fetched first: when the
// stored program is the same age or newer it is updated; when it is older the service's copy
// with its file takes its place (same localId, status 0); when the service has no such program
// (404) it is uploaded as new. Any other failure puts it back to 1 for the next pass, so a
// time-out never makes a second copy on the service. A program left at 3 by an earlier run that
// ended while sending it counts as changed; one this process is sending is left to its sender.
//
// A deleted program is deleted on the service (a 404 counts as done), then removed here with its
// file; one the service never saw is removed here at once. No failure ends the pass or is
// reported: the pass resolves when every program has had its turn. Queued on the content
// manager's queue.
//
// Main thread, default store.
class ResolvePendingUploadsOperation : public ContentOperationOf<void> {
public:
    explicit ResolvePendingUploadsOperation(ContentAccountLayer& accounts) : accounts_(accounts) {}

    // One upload of a program the service has not seen: a started activity's program goes to the
    // challenge when the service knows the challenge, and waits (1) for the challenge sync when
    // it does not; any other is uploaded. A failure puts it back to 1; the promise resolves.
    QFuture<void> uploadLocalProgram(const ProgramModelPtr& program);
    // Back to 1, when the program is still stored.
    static void shouldSyncProgramLater(const ProgramModelPtr& program);

protected:
    void run() override;

private:
    void sendFrom(qsizetype index);
    QFuture<void> send(const QString& localId);
    QFuture<void> sendChanged(const ProgramModelPtr& program);
    QFuture<void> compareWithService(const ProgramModelPtr& program, const QJsonValue& answer);
    QFuture<void> update(const ProgramModelPtr& program);
    QFuture<void> takeServiceCopy(const ProgramModelPtr& program, const ProgramModelPtr& serviceCopy);
    QFuture<void> remove(const ProgramModelPtr& program);

    ContentAccountLayer& accounts_;
    QStringList pending_;
};

}  // namespace kuldar
