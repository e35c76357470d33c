#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/service/ServerManager.h"

#include <optional>

namespace kuldar {

// Sends one program to the service as a multipart request (the program file as "program", the
// chosen media, "ext_media_url", one "robot[]" per robot, and the body's fields with "family"),
// takes the service's answer into the store and resolves with the program it answers; a failure
// rejects with the client's error. It completes in both cases. An answer that is no program
// fails with the service error 0. Started directly or by the pending-upload pass; the upload and
// the update are its two forms, which differ in the hooks below.
//
// Main thread: the request's continuations run there, and the store is written there.
class ProgramSendOperation : public ContentOperationOf<ProgramModelPtr> {
public:
    const ProgramModelPtr& program() const { return program_; }

protected:
    ProgramSendOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                         std::optional<QString> familyId);
    void run() override;
    // Before the body is read.
    virtual void willSend() {}
    // The request, with the fields and the form; its failures as the client gives them.
    virtual QFuture<QJsonValue> send(const QVariantMap& fields, const ServiceClient::Construction& construction) = 0;
    // The answer, mapped, taken into the store; throws the error the send fails with.
    virtual ProgramModelPtr take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) = 0;
    // After the answer is stored and before the promise is resolved.
    virtual void didStore(const ProgramModelPtr&) {}
    // Before the promise is rejected, with what it is rejected with.
    virtual void didFail(const Error&) {}

    ServerManager& server() const { return server_; }
    const ServerManager::ProgressBlock& progress() const { return progress_; }

private:
    void finish(const QJsonValue& answer, const std::shared_ptr<PHAssetInfo>& carried);
    void fail(const Error& error);

    ProgramModelPtr program_;
    ServerManager::ProgressBlock progress_;
    ServerManager& server_;
    std::optional<QString> familyId_;
};

}  // namespace kuldar
