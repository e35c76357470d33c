#pragma once

#include "app/content/ProgramSendOperation.h"

namespace kuldar {

// A program the service knows, under its identifier: PATCH "programs/<identifier>/". A failure
// leaves the program changed here (status 1) for the next pass.
class UpdateProgramOperation : public ProgramSendOperation {
public:
    UpdateProgramOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                           std::optional<QString> familyId)
        : ProgramSendOperation(std::move(program), std::move(progress), server, std::move(familyId)) {}

protected:
    QFuture<QJsonValue> send(const QVariantMap& fields, const ServiceClient::Construction& construction) override;
};

}  // namespace kuldar
