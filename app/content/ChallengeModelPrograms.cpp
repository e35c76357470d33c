// The user's program attached to a challenge: uploaded when new, attached, loaded from the
// service, detached, and looked up.
#include "app/content/challenges/ChallengeModel.h"

#include "app/content/ChallengeService.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/ProgramContainerModel.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

namespace kuldar {

namespace {

using ProgramPtr = ChallengeModel::ProgramPtr;

// A program held by a store is changed inside that store's write; one that is in no store yet is
// changed directly, as there is no transaction to open.
void inWriteWhenHeld(const ProgramModel& program, const std::function<void()>& change) {
    if (ObjectStore* held = program.store())
        StoreWrites::inWrite(*held, change);
    else
        change();
}

// Looks in the default store and takes the first match. Null stands for both no store and no
// match, so callers need one test.
ProgramPtr firstProgram(const QString& predicate, const QString& value) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    const StoreResults found = store->objects(ProgramModel::storedClass()->schema.className, predicate, {value});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
}

ProgramPtr programAttachedTo(const QString& challengeIdentifier) {
    return firstProgram(QStringLiteral("challengeId == %@"), challengeIdentifier);
}

// The program and its file carry the challenge, so that a later save finds it attached.
void tieToChallenge(ProgramModel& program, const std::optional<QString>& challengeIdentifier) {
    // Both records change in one write, so the program and its file don't end up naming different
    // challenges. The comparisons matter because challengeProgram() comes through here on each
    // successful lookup, mostly with nothing to change.
    inWriteWhenHeld(program, [&] {
        if (program.challengeId() != challengeIdentifier) program.setChallengeId(challengeIdentifier);
        if (const ProgramFileModelPtr file = program.programFile(); file && file->challengeId() != challengeIdentifier)
            file->setChallengeId(challengeIdentifier);
    });
}

}  // namespace

// Sends the program first when the service can't know it yet, then attaches it. A null result
// without an error means that the program was not attached in this call, or that the service took
// the attach, which also answers null; see attachProgram().
QFuture<ProgramPtr> ChallengeModel::saveNewProgram(const ProgramPtr& program) {
    if (!program) return Futures::ready(ProgramPtr());
    // A device-only challenge needs no upload, and a program whose identifier is no longer a local
    // one has been sent already, so both go straight to the attach.
    if (isLocalChallenge() || !ProgramSending::isLocalIdentifier(program->identifier())) return attachProgram(program);
    // Offline the program waits (1) for the pending-uploads pass.
    if (!ChallengeService::isReachable()) return Futures::ready(ProgramPtr());
    // Marked before the upload starts; the failure branch below sets it back to Changed.
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    ContentAccountLayer& accounts = ContentManager::sharedInstance().accounts();
    // Started at once rather than queued: the attach waits for it.
    auto upload = std::make_shared<UploadProgramOperation>(program, nullptr, accounts.serviceClient(), accounts.currentFamilyId());
    upload->start();
    // The continuations run after this call has returned, so they hold the challenge by shared
    // pointer.
    auto self = shared_from_this();
    // A failed (or cut off) upload is absorbed: the program waits (1) for the pending-uploads pass.
    QFuture<ProgramPtr> uploaded = Futures::whenSettled(upload->promise(), nullptr, [program](QFuture<ProgramPtr> done) {
        // A QFuture that carries an exception also counts as canceled, so this one test covers a
        // failed upload as well as a stopped one, and result() is read when there is a value.
        if (!done.isCanceled()) return done.result();
        // The program may have been deleted while the upload ran; a deleted record must not be
        // written to.
        if (!program->isInvalidated()) ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed));
        return ProgramPtr();
    });
    return uploaded
        .then([self](const ProgramPtr& sent) {
            // A null program here is the absorbed upload failure. Either record may also have been
            // deleted in the meantime, and then there is nothing left to attach.
            if (!sent || sent->isInvalidated() || self->isInvalidated()) return Futures::ready(ProgramPtr());
            tieToChallenge(*sent, self->identifier());
            inWriteWhenHeld(*sent, [&] {
                // The upload gave the program a new identifier, so its file record has to follow,
                // or the two would no longer match.
                if (const ProgramFileModelPtr file = sent->programFile()) file->setIdentifier(sent->identifier());
            });
            // The upload told the new identifier already.
            return self->attachProgram(sent);
        })
        .unwrap();
}

// For a device-only challenge, writing the identifier is the whole attach, and the program comes
// back. Otherwise the service is asked first and the identifier is written once it has accepted; a
// refused request leaves the challenge as it was.
QFuture<ProgramPtr> ChallengeModel::attachProgram(const ProgramPtr& program) {
    if (!program) return Futures::ready(ProgramPtr());
    if (isLocalChallenge()) {
        write([&] { setProgramIdentifier(program->identifier()); });
        return Futures::ready(program);
    }
    if (!ChallengeService::isReachable()) return Futures::failed<ProgramPtr>(ContentManager::offlineError());
    auto self = shared_from_this();
    // Copied before the request, so the identifier stored on success is the one that was sent,
    // even if the program's changes while the reply is awaited.
    const std::optional<QString> attached = program->identifier();
    return ChallengeService::client()
        .postPath(ChallengeService::attachPath(*this, attached.value_or(QString())))
        .then([self, attached](const QJsonValue&) {
            if (!self->isInvalidated()) self->write([&] { self->setProgramIdentifier(attached); });
            return ProgramPtr();
        });
}

QFuture<void> ChallengeModel::resetToDefaultProgram() {
    const std::optional<QString> attached = programIdentifier();
    // With nothing attached there is nothing to take off, so this succeeds even offline.
    if (!attached || attached->isEmpty()) return Futures::ready();
    if (isLocalChallenge()) {
        didResetToDefaultProgram();
        return Futures::ready();
    }
    if (!ChallengeService::isReachable()) return Futures::failed<void>(ContentManager::offlineError());
    auto self = shared_from_this();
    return ChallengeService::client().deletePath(ChallengeService::attachPath(*this, *attached)).then([self](const QJsonValue&) {
        // Runs after the service has confirmed, so a failed request leaves the program attached on
        // the device too.
        if (!self->isInvalidated()) self->didResetToDefaultProgram();
    });
}

void ChallengeModel::didResetToDefaultProgram() {
    const std::optional<QString> attached = programIdentifier();
    // Looked up before the write clears the identifier, which is the key to finding it.
    const ProgramPtr program = attached ? ProgramModel::programFromIdentifier(*attached) : nullptr;
    write([&] {
        // The program's own link must go as well: challengeProgram() searches by that link first
        // and would find the program attached again.
        if (program) tieToChallenge(*program, std::nullopt);
        setProgramIdentifier(std::nullopt);
    });
}

QFuture<ProgramPtr> ChallengeModel::loadPrograms() {
    if (isLocalChallenge()) {
        const ProgramPtr attached = programAttachedTo(identifier().value_or(QString()));
        // The program's link to the challenge decides here, and the challenge's identifier is
        // brought in line with it. When no program is found the identifier stays untouched.
        if (attached) write([&] { setProgramIdentifier(attached->identifier()); });
        return Futures::ready(attached);
    }
    if (!ChallengeService::isReachable()) return Futures::failed<ProgramPtr>(ContentManager::offlineError());
    auto self = shared_from_this();
    return ChallengeService::client().getPath(ChallengeService::programsPath(*this)).then([self](const QJsonValue& reply) {
        // Thrown inside a continuation, this becomes the failure of the returned future.
        if (self->isInvalidated()) throw ChallengeService::challengeGone();
        std::shared_ptr<ProgramContainerModel> page;
        try {
            page = ProgramContainerModel::fromJson(reply);
        } catch (const Error&) {
            // A reply that can't be read as a page counts as no program, so
            // loadChallengeAnswersForPublicActivity(), which waits for this call, still completes.
            return ProgramPtr();
        }
        const QList<ProgramPtr> results = page ? page->results() : QList<ProgramPtr>();
        return results.isEmpty() || !results.first() ? ProgramPtr() : self->storeServiceProgram(results.first());
    });
}

// The service's program takes the stored one's place (its localId and file); one changed here and
// not yet sent stays as the user left it.
ChallengeModel::ProgramPtr ChallengeModel::storeServiceProgram(const ProgramPtr& program) {
    const std::optional<QString> serviceIdentifier = program->identifier();
    const ProgramPtr stored = serviceIdentifier ? ProgramModel::programFromIdentifier(*serviceIdentifier) : nullptr;
    // The challenge's own store comes first, so that program and challenge are written together; a
    // challenge not yet stored falls back to the default one. With neither, the program is
    // returned unstored.
    ObjectStore* held = store() ? store() : ObjectStore::defaultStore();
    if (!held) return program;
    // Starts as the stored program, which is therefore the answer when the branch below is skipped
    // because of unsent changes.
    ProgramPtr kept = stored;
    StoreWrites::inWrite(*held, [&] {
        if (!stored || stored->databaseStatus() == qint64(ProgramDatabaseStatus::InSync)) {
            // Copied before addOrUpdate(), which writes this record over the stored one. If the
            // stored program has localId "a", the service's copy is saved with "a"; a program seen
            // for the first time gets a fresh UUID.
            program->setLocalId(stored ? stored->localId() : std::optional<QString>(ContentManager::newUuid()));
            program->setProgramFile(stored ? stored->programFile() : nullptr);
            kept = std::static_pointer_cast<ProgramModel>(held->addOrUpdate(program));
        }
        // Set in both cases: the challenge points to the service's program even when the edited
        // local version was kept.
        write([&] { setProgramIdentifier(serviceIdentifier); });
    });
    return kept;
}

// Searches by the program's link to the challenge, then by the identifier the challenge holds.
// Although const, it may write to the store.
ChallengeModel::ProgramPtr ChallengeModel::challengeProgram() const {
    const std::optional<QString> own = identifier();
    ProgramPtr program = own ? programAttachedTo(*own) : nullptr;
    if (!program) {
        const std::optional<QString> attached = programIdentifier();
        program = attached ? firstProgram(QStringLiteral("identifier == %@"), *attached) : nullptr;
    }
    // A program found by the second search is linked here, so the next lookup finds it by the
    // first.
    if (program) tieToChallenge(*program, own);
    return program;
}

}  // namespace kuldar
