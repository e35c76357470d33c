#pragma once

#include "app/content/ProgramSendOperation.h"

namespace kuldar {

// A program the service has never seen: POST "programs/". The service's record takes the
// program's place under the service's identifier, and kProgramIdentifierUpdatedNotification
// tells the canvas, after the store has it.
class UploadProgramOperation : public ProgramSendOperation {
public:
    UploadProgramOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                           std::optional<QString> familyId)
        : ProgramSendOperation(std::move(program), std::move(progress), server, std::move(familyId)) {}

protected:
    QFuture<QJsonValue> send(const QVariantMap& fields, const ServiceClient::Construction& construction) override;
    void didStore(const ProgramModelPtr& stored) override;
};

}  // namespace kuldar
