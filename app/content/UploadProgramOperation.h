#pragma once

#include "app/content/ProgramSendOperation.h"

namespace kuldar {

// A program the service has never seen: POST "programs/". The service's answer goes into the
// stored program (ProgramAnswers::takeUploadAnswer); then the recorded sensor runs follow the
// service's identifier and kProgramIdentifierUpdatedNotification tells the canvas, after the
// commit. A program deleted here during its upload fails with the service error 0. A failure
// leaves the program's status to the starter. A program whose earlier create went unanswered is
// first looked for among the user's programs on the service (ProgramSending::createdMatch): found,
// it is sent as a change of that one (PATCH "programs/<identifier>/"), never made twice.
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
    void didFail(const Error& error) override;

private:
    QFuture<QJsonValue> create(const QVariantMap& fields, const ServiceClient::Construction& construction);

    bool wasStored_ = false;
    std::optional<QString> oldIdentifier_;
};

}  // namespace kuldar
