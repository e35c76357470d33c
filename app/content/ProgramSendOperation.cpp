#include "app/content/ProgramSendOperation.h"

#include "app/content/ProgramSending.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/content/service/MultipartFormData.h"

namespace kuldar {

ProgramSendOperation::ProgramSendOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                                           std::optional<QString> familyId)
    : program_(std::move(program)), progress_(std::move(progress)), server_(server), familyId_(std::move(familyId)) {}

void ProgramSendOperation::run() {
    auto self = std::static_pointer_cast<ProgramSendOperation>(shared_from_this());
    const UploadableProgramModelPtr body = ProgramEdits::uploadableProgramModel(*program_);
    const QVariantMap fields = ProgramSending::parameters(*body, familyId_);
    ProgramSending::mediaOf(*body)
        .then([self, body, fields](const MediaData& media) {
            return self->send(fields, [body, media](MultipartFormData& form) {
                ContentOperation::constructFormDataWithMediaData(form, media, *body);
            });
        })
        .unwrap()
        .then([self](const QJsonValue& answer) { self->finish(ProgramSending::takeAnswer(self->program_, answer)); })
        .onFailed([self](const Error& error) {
            self->reject(error);
            self->complete();
        })
        .onFailed([self] {
            self->reject(Error(ServerManager::errorDomain, ServerManager::Unknown, QStringLiteral("The program could not be sent.")));
            self->complete();
        })
        .onCanceled([self] {
            self->reject(cancelledError());
            self->complete();
        });
}

void ProgramSendOperation::finish(const ProgramModelPtr& stored) {
    didStore(stored);
    resolve(stored);
    complete();
}

}  // namespace kuldar
