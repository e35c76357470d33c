/*
 * Attaches one stored program to a challenge through one or two exchanges with the service. run()
 * checks the record, its status and the connection in that order, then goes straight to attach()
 * or first through upload(), which hands the program it got back to attach(). Each way out ends in
 * complete(), and finish() and fail() settle the promise just before it.
 */
#include "app/content/SyncingAttachProgramOperation.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/content/SyncingError.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/platform/FutureContinuation.h"

namespace kuldar {

SyncingAttachProgramOperation::SyncingAttachProgramOperation(QString programId, QString challengeId, QString baseUrl,
                                                             ContentAccountLayer& accounts)
    : SyncingOperation(accounts),
      programId_(std::move(programId)), challengeId_(std::move(challengeId)), baseUrl_(std::move(baseUrl)) {}

void SyncingAttachProgramOperation::run() {
    const ProgramModelPtr program = ProgramModel::programFromIdentifier(programId_);
    if (!program) {
        fail(SyncingErrors::error(SyncingError::attachProgram));
        return;
    }
    // A record marked Uploading is turned down here as well, so this operation does not start a
    // second upload of a program that is already on its way.
    const auto status = ProgramDatabaseStatus(program->databaseStatus());
    if (status != ProgramDatabaseStatus::InSync && status != ProgramDatabaseStatus::Changed) {
        fail(SyncingErrors::error(SyncingError::attachProgram));
        return;
    }
    // Checked before the program is marked, so that an offline run leaves it as it was.
    if (!accounts_.isOnlineAndAuthorized()) {
        fail(ContentManager::offlineError());
        return;
    }
    if (status == ProgramDatabaseStatus::InSync)
        attach(program);
    else
        upload(program);
}

void SyncingAttachProgramOperation::upload(const ProgramModelPtr& program) {
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    // The callbacks own the operation through self, so it lives at least until the upload settles.
    auto self = std::static_pointer_cast<SyncingAttachProgramOperation>(shared_from_this());
    // Marked to be sent again by the pending-upload pass; a program a sign-out deleted meanwhile
    // stays deleted (markStatus leaves a deleted record alone).
    const auto sendLater = [program] { ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed)); };
    auto sending = std::make_shared<UploadProgramOperation>(program, nullptr, accounts_.serviceClient(), accounts_.currentFamilyId());
    sending->start();
    Futures::handle(
        sending->promise(), nullptr,
        [self, sendLater](const ProgramModelPtr& sent) {
            // A success that carries no program counts as a failed upload, because attach() needs
            // its identifier for the path.
            if (sent) {
                self->attach(sent);
                return;
            }
            sendLater();
            self->fail(SyncingErrors::error(SyncingError::uploadProgram));
        },
        [self, sendLater](const Error& error) {
            sendLater();
            self->fail(error);
        },
        [self, sendLater] {
            sendLater();
            self->fail(cancelledError());
        });
}

void SyncingAttachProgramOperation::attach(const ProgramModelPtr& program) {
    // A cancel may arrive while the upload is under way, so it is looked at here, just before the
    // post.
    if (isCancelled()) {
        complete();
        return;
    }
    auto self = std::static_pointer_cast<SyncingAttachProgramOperation>(shared_from_this());
    // Challenge 12 and program 34 give the base followed by /challenges/12/add_program/34/. Each
    // identifier goes through segment() by itself, and the separating slashes are added outside
    // it.
    const QString path = baseUrl_ + QStringLiteral("/challenges/") + ServicePaths::segment(challengeId_) + QStringLiteral("/add_program/") +
                         ServicePaths::segment(program->identifier()) + QLatin1Char('/');
    // The body of the reply is not read; a successful post is enough. Errors are passed on
    // unchanged, which lets the controller's attachStep() recognise the service's code 91.
    Futures::handle(
        accounts_.serviceClient().postPath(path), nullptr, [self, program](const QJsonValue&) { self->finish(program); },
        [self](const Error& error) { self->fail(error); }, [self] { self->fail(cancelledError()); });
}

void SyncingAttachProgramOperation::finish(const ProgramModelPtr& program) {
    resolve(program);
    complete();
}

void SyncingAttachProgramOperation::fail(const Error& error) {
    reject(error);
    complete();
}

}  // namespace kuldar
