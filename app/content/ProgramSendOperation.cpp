/*
 * Sends a program with its media and settles the promise with the program the answer was taken
 * into. run() calls willSend(), builds the body, loads the media and sends both as a form; the
 * answer goes to finish(), an error or a cancellation to fail(). take() and didStore() run before
 * the promise resolves, and didFail() before it is rejected.
 */
#include "app/content/ProgramSendOperation.h"

#include "app/content/ProgramSending.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/content/service/MultipartFormData.h"
#include "app/platform/FutureContinuation.h"

namespace kuldar {

ProgramSendOperation::ProgramSendOperation(ProgramModelPtr program, ServerManager::ProgressBlock progress, ServerManager& server,
                                           std::optional<QString> familyId)
    : program_(std::move(program)), progress_(std::move(progress)), server_(server), familyId_(std::move(familyId)) {}

void ProgramSendOperation::run() {
    auto self = std::static_pointer_cast<ProgramSendOperation>(shared_from_this());
    // Comes before the body is built, so what it changes in the program is part of what is sent.
    willSend();
    const UploadableProgramModelPtr body = ProgramEdits::uploadableProgramModel(*program_);
    const QVariantMap fields = ProgramSending::parameters(*body, familyId_);
    const QFuture<QJsonValue> sent = ProgramSending::mediaOf(*body)
                                         .then([self, body, fields](const MediaData& media) {
                                             return self->send(fields, [body, media](MultipartFormData& form) {
                                                 ContentOperation::constructFormDataWithMediaData(form, media, *body);
                                             });
                                         })
                                         .unwrap();
    Futures::handle(
        sent, nullptr, [self, carried = body->assetInfo()](const QJsonValue& answer) { self->finish(answer, carried); },
        [self](const Error& error) { self->fail(error); }, [self] { self->fail(cancelledError()); });
}

void ProgramSendOperation::finish(const QJsonValue& answer, const std::shared_ptr<PHAssetInfo>& carried) {
    ProgramModelPtr answered;
    try {
        answered = ProgramModel::fromJson(answer);
    } catch (const Error&) {
        throw server_.errorWithCode(ServerManager::Unknown);
    }
    // An answer without an identifier is refused before take(), so it changes nothing in the
    // program.
    if (!answered || !answered->identifier()) throw server_.errorWithCode(ServerManager::Unknown);
    const ProgramModelPtr stored = take(answered, carried);
    didStore(stored);
    resolve(stored);
    complete();
}

void ProgramSendOperation::fail(const Error& error) {
    didFail(error);
    reject(error);
    complete();
}

}  // namespace kuldar
