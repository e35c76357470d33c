#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/ProgramModel.h"

#include <QList>

namespace kuldar {

class ContentAccountLayer;

// The pending-upload pass: every stored program changed here (status 1) or deleted here (2),
// newest change first, is sent one after the other. A changed program is marked as being sent (3)
// and uploaded when the service has never seen it (an identifier made here), else updated; a
// failure puts it back to 1 for the next pass. A program left at 3 by an earlier run that ended
// while sending it counts as changed; one this process is sending is left to its sender. A
// deleted program is deleted on the service, then removed here; one the service never saw is
// removed here at once. Failures are not reported: the pass resolves when every program has had
// its turn. Queued on the content manager's queue.
//
// Main thread, default store.
class ResolvePendingUploadsOperation : public ContentOperationOf<void> {
public:
    explicit ResolvePendingUploadsOperation(ContentAccountLayer& accounts) : accounts_(accounts) {}

protected:
    void run() override;

private:
    void sendFrom(qsizetype index);
    QFuture<void> send(const ProgramModelPtr& program);
    QFuture<void> upload(const ProgramModelPtr& program);
    QFuture<void> remove(const ProgramModelPtr& program);

    ContentAccountLayer& accounts_;
    QList<ProgramModelPtr> pending_;
};

}  // namespace kuldar
