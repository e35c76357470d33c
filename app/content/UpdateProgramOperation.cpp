/*
 * Fills in the steps that set a change to a known program apart from the general send in the base
 * class. The hooks keep no state of their own: the program's stored status carries the progress
 * from one to the next.
 */
#include "app/content/UpdateProgramOperation.h"

#include "app/content/ProgramAnswers.h"
#include "app/content/ProgramSending.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

namespace kuldar {

void UpdateProgramOperation::willSend() { ProgramSending::markStatus(program(), qint64(ProgramDatabaseStatus::Uploading)); }

QFuture<QJsonValue> UpdateProgramOperation::send(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    return server().patchPath(ProgramSending::programPath(program()->identifier()), fields, construction, progress());
}

ProgramModelPtr UpdateProgramOperation::take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) {
    return ProgramAnswers::takeUpdateAnswer(program(), answered, carried);
}

// The reason is ignored, so a refusal and a lost connection leave the same status.
void UpdateProgramOperation::didFail(const Error&) { ProgramSending::markStatus(program(), qint64(ProgramDatabaseStatus::Changed)); }

}  // namespace kuldar
