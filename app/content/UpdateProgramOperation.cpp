#include "app/content/UpdateProgramOperation.h"

#include "app/content/ProgramSending.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

namespace kuldar {

QFuture<QJsonValue> UpdateProgramOperation::send(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    const QString path = ProgramSending::programPath(program()->identifier());
    const ProgramModelPtr sent = program();
    return server().patchPath(path, fields, construction, progress()).onFailed([sent](const Error& error) -> QJsonValue {
        ProgramSending::markStatus(sent, qint64(ProgramDatabaseStatus::Changed));
        throw error;
    });
}

}  // namespace kuldar
