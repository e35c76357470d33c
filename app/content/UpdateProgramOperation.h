#pragma once

#include "app/content/ProgramSendOperation.h"

namespace kuldar {

// A program the service knows, under its identifier: PATCH "programs/<identifier>/". The program
// is being sent (3) from the start; the answer replaces it only while it still is
// (ProgramAnswers::takeUpdateAnswer). A failure leaves it changed here (1) for the next pass.
class UpdateProgramOperation : public ProgramSendOperation {
public:
    UpdateProgramOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                           std::optional<QString> familyId)
        : ProgramSendOperation(std::move(program), std::move(progress), server, std::move(familyId)) {}

protected:
    void willSend() override;
    QFuture<QJsonValue> send(const QVariantMap& fields, const ServiceClient::Construction& construction) override;
    ProgramModelPtr take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) override;
    void didFail(const Error& error) override;
};

}  // namespace kuldar
