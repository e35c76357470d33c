/*
 * Attaches a program to a challenge on the service and takes it off again. Attaching is a chain:
 * the program is uploaded if it still waits, and the attach request then uses the identifier it
 * has after the upload. Taking off asks the service first and clears the challenge's identifier
 * afterwards. The sign-in state is checked before any request is made.
 */
#include "app/content/ChallengePrograms.h"

#include "app/content/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

namespace kuldar {

ProgramModelPtr ChallengePrograms::challengeProgram(const ChallengeModel& challenge) {
    const std::optional<QString> identifier = challenge.programIdentifier();
    return identifier ? ProgramModel::programFromIdentifier(*identifier) : nullptr;
}

QString ChallengePrograms::attachPath(const ChallengeModel& challenge, const ProgramModel& program) {
    // Both identifiers pass through ServicePaths::segment() before they enter the route. The same
    // path serves the POST that attaches and the DELETE that takes off.
    return QStringLiteral("challenges/%1/add_program/%2/").arg(ServicePaths::segment(challenge.identifier()), ServicePaths::segment(program.identifier()));
}

QFuture<ProgramModelPtr> ChallengePrograms::uploadWhenWaiting(const ProgramModelPtr& program) {
    // The pending-upload pass hands it over already marked as being sent.
    const qint64 status = program->databaseStatus();
    // With any other status the program is passed on at once, without an upload.
    if (status != qint64(ProgramDatabaseStatus::Changed) && status != qint64(ProgramDatabaseStatus::Uploading)) return Futures::ready(program);
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    auto upload = std::make_shared<UploadProgramOperation>(program, nullptr, accounts_.serviceClient(), accounts_.currentFamilyId());
    upload->start();
    // The status goes back to Changed so that the program is still seen as waiting. The error is
    // thrown again so that saveNewProgram() skips the attach and its caller learns of the failure.
    return upload->promise().onFailed([program](const Error& error) -> ProgramModelPtr {
        ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed));
        throw error;
    });
}

QFuture<ProgramModelPtr> ChallengePrograms::saveNewProgram(const std::shared_ptr<ChallengeModel>& challenge, const ProgramModelPtr& program) {
    // Without the token the request would be answered 401, which signs the user out.
    if (!accounts_.isOnlineAndAuthorized()) return Futures::failed<ProgramModelPtr>(ContentManager::offlineError());
    ServerManager& server = accounts_.serviceClient();
    return uploadWhenWaiting(program)
        .then([challenge, &server](const ProgramModelPtr& sent) {
            // The path is built here and not earlier, because the upload may have changed the
            // program's identifier.
            return server.postPath(attachPath(*challenge, *sent)).then([sent](const QJsonValue&) { return sent; });
        })
        .unwrap();
}

QFuture<void> ChallengePrograms::resetToDefaultProgram(const std::shared_ptr<ChallengeModel>& challenge) {
    // The program must be found in the store, not merely named by the challenge, as its record
    // supplies the identifier for the route.
    const ProgramModelPtr attached = challengeProgram(*challenge);
    if (!attached) return Futures::ready();
    // Equal identifiers mark a challenge that exists only on the device, so no request is needed
    // and this works offline.
    if (challenge->identifier() == challenge->localId()) {
        didResetToDefaultProgram(*challenge);
        return Futures::ready();
    }
    if (!accounts_.isOnlineAndAuthorized()) return Futures::failed<void>(ContentManager::offlineError());
    return accounts_.serviceClient().deletePath(attachPath(*challenge, *attached)).then([challenge](const QJsonValue&) {
        // The lambda keeps the object alive, but its record may have been deleted while waiting,
        // so it is checked before the write.
        if (!challenge->isInvalidated()) didResetToDefaultProgram(*challenge);
    });
}

void ChallengePrograms::didResetToDefaultProgram(ChallengeModel& challenge) {
    // Clears the challenge's side; the program's record is not changed here. The same change runs
    // inside a write when the challenge is stored and directly when it is not.
    const auto forget = [&] { challenge.setProgramIdentifier(std::nullopt); };
    if (ObjectStore* store = challenge.store())
        StoreWrites::inWrite(*store, forget);
    else
        forget();
}

}  // namespace kuldar
