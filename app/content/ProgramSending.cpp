/*
 * Turns a program into the parts of a request and keeps track of how far its sending has got. The
 * parts (fields, media, path) are computed from the arguments alone. The state lives in two
 * places: the stored databaseStatus, which outlasts the process, and two in-memory sets of
 * localIds, which start empty with each run. markStatus writes the status and the first set
 * together, and isBeingSentHere reads both. createFailed and createAnswered fill and clear the
 * second set, mayBeCreated asks it, and createdMatch then looks for the program in a page from the
 * service.
 */
#include "app/content/ProgramSending.h"

#include "app/content/ContentManager.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

namespace kuldar {

namespace {

// The localIds of the programs this process marked as being sent. Main thread only.
QSet<QString>& sendingHere() {
    // Built on the first call and kept until the process ends, never saved. That is what lets
    // isBeingSentHere tell a send of this run from a status 3 left in the store.
    static QSet<QString> localIds;
    return localIds;
}

// The localIds of the programs whose create may have reached the service unanswered. Main thread.
QSet<QString>& unsureCreates() {
    static QSet<QString> localIds;
    return localIds;
}

// A held program is changed inside a write of its store; one without a store is changed directly.
// The change must have run by the time this returns, as markStatus passes a lambda that refers to
// its own locals.
void inWriteWhenHeld(ProgramModel& program, const std::function<void()>& change) {
    if (ObjectStore* store = program.store())
        StoreWrites::inWrite(*store, change);
    else
        change();
}

}  // namespace

QVariantMap ProgramSending::parameters(const UploadableProgramModel& body, const std::optional<QString>& familyId) {
    QVariantMap fields = body.toJson().toVariantMap();
    // An empty family counts as none and leaves the field out. A "family" the body already holds
    // is replaced.
    if (familyId && !familyId->isEmpty()) fields.insert(QStringLiteral("family"), *familyId);
    return fields;
}

QFuture<ContentOperation::MediaData> ProgramSending::mediaOf(const UploadableProgramModel& body) {
    const std::shared_ptr<PHAssetInfo>& asset = body.assetInfo();
    // An asset with neither a local id nor an address counts as nothing chosen; either one alone
    // is enough to ask for its bytes.
    if (!asset || (asset->localAssetId().isEmpty() && asset->mediaUrl().isEmpty()))
        return Futures::ready<ContentOperation::MediaData>(std::nullopt);
    return ContentOperation::mediaDataFromLocalAsset(*asset);
}

QString ProgramSending::programPath(const std::optional<QString>& identifier) {
    return QStringLiteral("programs/%1/").arg(ServicePaths::segment(identifier));
}

// The learner's first program keeps its fixed identifier until the service gives it one.
bool ProgramSending::isLocalIdentifier(const std::optional<QString>& identifier) {
    // A missing identifier counts as local. Text that is no UUID parses to the null UUID, so
    // "4711" is taken for the service's own, and the pending pass fetches that program before it
    // sends anything.
    return !identifier || *identifier == ContentManager::firstProgramIdentifier || !QUuid::fromString(*identifier).isNull();
}

ProgramModelPtr ProgramSending::storedProgram(const ProgramModelPtr& sent) {
    // Asked before any field is read: an invalidated record stands for a deleted one.
    if (!sent || sent->isInvalidated()) return nullptr;
    if (sent->store()) return sent;
    ObjectStore* store = ObjectStore::defaultStore();
    const std::optional<QString> localId = sent->localId();
    // An unstored program can only be matched by its localId, so without one there is nothing to
    // look up.
    if (!store || !localId) return nullptr;
    const auto held = store->objectForPrimaryKey<ProgramModel>(*localId);
    return held && !held->isInvalidated() ? held : nullptr;
}

// A missing status reads as 0, which callers rely on: it is neither a 404 nor one of the refusals
// from 300 up in createFailed.
int ProgramSending::statusCodeOf(const Error& error) { return error.userInfo().value(QStringLiteral("status")).toInt(); }

void ProgramSending::deleteWithFile(const ProgramModelPtr& program, ObjectStore& store) {
    if (!program->isInvalidated()) ContentManager::deleteLocalProgram(program, store);
}

void ProgramSending::markStatus(const ProgramModelPtr& program, qint64 status) {
    const ProgramModelPtr stored = storedProgram(program);
    const ProgramModelPtr target = stored ? stored : program;
    // storedProgram gives none for an invalidated program, so the target is then that same program
    // and must not be touched.
    if (target->isInvalidated()) return;
    // The set is updated before the check for a deleted program. If the user deletes a program
    // during its send, the closing call with status 1 still takes its localId out of the set,
    // while the stored 2 stays and the next pass deletes it.
    if (const std::optional<QString> localId = target->localId()) {
        if (status == qint64(ProgramDatabaseStatus::Uploading))
            sendingHere().insert(*localId);
        else
            sendingHere().remove(*localId);
    }
    if (target->databaseStatus() == qint64(ProgramDatabaseStatus::Deleted)) return;
    inWriteWhenHeld(*target, [&] { target->setDatabaseStatus(status); });
}

void ProgramSending::createFailed(const ProgramModel& program, const Error& error) {
    // A status is the service's own answer: it made nothing.
    const int status = statusCodeOf(error);
    // A time-out gives 0 and an unreadable answer to a successful request gives a 2xx, so both are
    // remembered. A 400 or a 500 is not.
    if (status >= 300 || !program.localId()) return;
    unsureCreates().insert(*program.localId());
}

void ProgramSending::createAnswered(const ProgramModel& program) {
    if (program.localId()) unsureCreates().remove(*program.localId());
}

bool ProgramSending::mayBeCreated(const ProgramModel& program) { return program.localId() && unsureCreates().contains(*program.localId()); }

std::optional<QString> ProgramSending::createdMatch(const ProgramModel& program, const QJsonValue& page) {
    ObjectStore* store = ObjectStore::defaultStore();
    // A page that is no object, or has no "results", gives an empty array, and the search ends
    // with no match.
    for (const QJsonValue& entry : page.toObject().value(QStringLiteral("results")).toArray()) {
        ProgramModelPtr found;
        try {
            found = ProgramModel::fromJson(entry);
        } catch (const Error&) {
            // One unreadable entry is skipped so that it cannot hide a match further down the
            // page.
            continue;
        }
        if (!found || !found->identifier() || found->title() != program.title()) continue;
        if (found->programTypeValue() != program.programTypeValue()) continue;
        // With two programs of the same title and kind, one already in sync, the service's entry
        // for that one is held by a stored record and passed over. The first entry left in page
        // order is the match.
        if (store && !store->objects(programModelClassName, QStringLiteral("identifier == %@"), {*found->identifier()}).isEmpty()) continue;
        return found->identifier();
    }
    return std::nullopt;
}

bool ProgramSending::isBeingSentHere(const ProgramModel& program) {
    const std::optional<QString> localId = program.localId();
    // Both halves are needed: a status 3 may come from an earlier run, and a localId may still be
    // in the set after the user deleted the program mid-send.
    return program.databaseStatus() == qint64(ProgramDatabaseStatus::Uploading) && localId && sendingHere().contains(*localId);
}

}  // namespace kuldar
