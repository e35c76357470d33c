#pragma once

#include "app/content/ProgramSendOperation.h"

namespace kuldar {

// A program the service has never seen: POST "programs/". The service's answer goes into the
// stored program (ProgramAnswers::takeUploadAnswer); then the recorded sensor runs follow the
// service's identifier and kProgramIdentifierUpdatedNotification tells the canvas, after the
// commit. A program deleted here during its upload fails with the service error 0. A failure
// leaves the program's status to the starter.
class UploadProgramOperation : public ProgramSendOperation {
public:
    UploadProgramOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                           std::optional<QString> familyId)
        : ProgramSendOperation(std::move(program), std::move(progress), server, std::move(familyId)) {}

protected:
    void willSend() override;
    QFuture<QJsonValue> send(const QVariantMap& fields, const ServiceClient::Construction& construction) override;
    ProgramModelPtr take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) override;
    void didStore(const ProgramModelPtr& stored) override;

private:
    bool wasStored_ = false;
    std::optional<QString> oldIdentifier_;
};

}  // namespace kuldar
