#pragma once

#include "app/content/SyncingOperation.h"
#include "app/content/records/ProgramModel.h"

#include <QString>

namespace kuldar {

// Tells the service which program belongs to a challenge it knows: a program in step is attached
// at once; one with unsent changes is uploaded first (marked 3 meanwhile, back to 1 when the
// upload fails) and attached under the service's identifier. A program missing, deleted or
// already being sent cannot be attached. Resolves with the attached program.
//
// Once cancelled it sends nothing more. Main thread, default store.
class SyncingAttachProgramOperation : public SyncingOperation<ProgramModelPtr> {
public:
    SyncingAttachProgramOperation(QString programId, QString challengeId, QString baseUrl, ContentAccountLayer& accounts);

    const QString& programId() const { return programId_; }
    const QString& challengeId() const { return challengeId_; }
    const QString& baseUrl() const { return baseUrl_; }


protected:
    void run() override;

private:
    void upload(const ProgramModelPtr& program);
    void attach(const ProgramModelPtr& program);
    void finish(const ProgramModelPtr& program);
    void fail(const Error& error);

    QString programId_;
    QString challengeId_;
    QString baseUrl_;
};

}  // namespace kuldar
