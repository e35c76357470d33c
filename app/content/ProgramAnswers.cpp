/*
 * Merges the service's answer to an upload or update into the program that was sent. Both
 * functions look for the stored program first and fall back to the sent object, then use the
 * database status to see whether the user changed the program during the send. If it is still
 * being sent, takeFields() copies the answer and sets the status to in sync; otherwise the user's
 * content wins. Changes to a stored program run inside one write, so its fields, media, file and
 * challenges change together.
 */
#include "app/content/ProgramAnswers.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ProgramSending.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

// A program held by no store needs no transaction, so the change runs directly on the object.
void inWriteWhenHeld(ProgramModel& program, const std::function<void()>& change) {
    if (ObjectStore* store = program.store())
        StoreWrites::inWrite(*store, change);
    else
        change();
}

template <typename T>
void takeIfPresent(const std::optional<T>& value, const std::function<void(const std::optional<T>&)>& set) {
    // A field the answer leaves out keeps its present value instead of being cleared.
    if (value) set(value);
}

// A challenge holds its program by identifier: it follows the program to the service's.
void followIdentifier(ObjectStore* store, const std::optional<QString>& before, const std::optional<QString>& after) {
    // With no earlier identifier no challenge can refer to the program, and with an unchanged one
    // there is nothing to move.
    if (!store || !before || before == after) return;
    const StoreResults holders = store->objects(ChallengeModel::storedClass()->schema.className, QStringLiteral("programIdentifier == %@"), {*before});
    // The holders are gathered into an array first, since each one stops matching the query as
    // soon as its identifier is changed. If the program goes from "a1" to "77", every challenge
    // with "a1" then holds "77".
    for (const RecordPtr& holder : StoreHelpers::arrayFromResults(holders)) holder->setValue(QStringLiteral("programIdentifier"), after.value_or(QString()));
}

void takeIdentifier(ProgramModel& program, const ProgramModel& answer) {
    // Read before the setter below, as the challenges can only be found by the old identifier.
    const std::optional<QString> before = program.identifier();
    takeIfPresent<QString>(answer.identifier(), [&](const auto& v) { program.setIdentifier(v); });
    // Set from the program, not from the answer, so the file also agrees when the answer carried
    // no identifier.
    if (const ProgramFileModelPtr file = program.programFile()) file->setIdentifier(program.identifier());
    followIdentifier(program.store(), before, program.identifier());
}

void takeFields(ProgramModel& program, const ProgramModel& answer) {
    takeIdentifier(program, answer);
    takeIfPresent<QString>(answer.title(), [&](const auto& v) { program.setTitle(v); });
    takeIfPresent<QString>(answer.contentDescription(), [&](const auto& v) { program.setContentDescription(v); });
    takeIfPresent<QString>(answer.status(), [&](const auto& v) { program.setStatus(v); });
    takeIfPresent<QString>(answer.media(), [&](const auto& v) { program.setMedia(v); });
    takeIfPresent<QString>(answer.mediaType(), [&](const auto& v) { program.setMediaType(v); });
    takeIfPresent<QString>(answer.thumbnail(), [&](const auto& v) { program.setThumbnail(v); });
    takeIfPresent<QString>(answer.fullImage(), [&](const auto& v) { program.setFullImage(v); });
    takeIfPresent<QString>(answer.program(), [&](const auto& v) { program.setProgram(v); });
    takeIfPresent<QDateTime>(answer.createdDate(), [&](const auto& v) { program.setCreatedDate(v); });
    takeIfPresent<QDateTime>(answer.modifiedDate(), [&](const auto& v) { program.setModifiedDate(v); });
    // Taken without a check for presence, unlike the fields above.
    program.setIsPublic(answer.isPublic());
    // Ends the sending state, so isBeingSent() has to be asked before the fields are taken.
    program.setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
}

bool isBeingSent(const ProgramModel& program) { return program.databaseStatus() == qint64(ProgramDatabaseStatus::Uploading); }

// The stored media record goes when it is the one the send carried; the media in memory too.
void dropCarriedMedia(ProgramModel& program, const std::shared_ptr<PHAssetInfo>& carried) {
    if (!carried) return;
    // Compares the object itself: media chosen during the send is another object and stays.
    if (program.assetInfo() == carried) program.setAssetInfo(nullptr);
    const std::shared_ptr<LocalMediaInfoModel> held = program.localMedia();
    ObjectStore* store = program.store();
    if (!held || !store) return;
    // The stored record is a different type from the carried media, so path, asset identifier and
    // type must all agree. The same path with another asset identifier counts as newly chosen
    // media and is kept.
    const bool same = held->path().value_or(QString()) == carried->mediaUrl().toString() &&
                      held->assetId().value_or(QString()) == carried->localAssetId() && held->type() == carried->mediaType();
    if (!same) return;
    StoreHelpers::deleteObjectWithNullProtect(*store, held);
}

}  // namespace

ProgramModelPtr ProgramAnswers::takeUploadAnswer(const ProgramModelPtr& sent, const ProgramModel& answered, bool wasStored,
                                                 const std::shared_ptr<PHAssetInfo>& carried) {
    const ProgramModelPtr stored = ProgramSending::storedProgram(sent);
    // The user deleted the program during the send; going on would write the answer into a program
    // that is no longer kept.
    if (wasStored && !stored) return nullptr;
    const ProgramModelPtr target = stored ? stored : sent;
    inWriteWhenHeld(*target, [&] {
        dropCarriedMedia(*target, carried);
        // A program that was never stored skips this branch whatever its status and takes the
        // whole answer. A stored one whose status is no longer Uploading takes the identifier
        // only, so its status still shows the user's change.
        if (!isBeingSent(*target) && stored) {
            takeIdentifier(*target, answered);
            target->setModifiedDate(QDateTime::currentDateTimeUtc());
            return;
        }
        takeFields(*target, answered);
        target->setContentType(ProgramModel::ContentTypeUser);
    });
    return target;
}

ProgramModelPtr ProgramAnswers::takeUpdateAnswer(const ProgramModelPtr& sent, const ProgramModelPtr& answered,
                                                 const std::shared_ptr<PHAssetInfo>& carried) {
    const ProgramModelPtr stored = ProgramSending::storedProgram(sent);
    const ProgramModelPtr target = stored ? stored : sent;
    // Returns before any write: the stored program and its media stay as they are, and only the
    // answer object is completed with the local values the service does not send.
    if (stored && !isBeingSent(*stored)) {
        answered->setLocalId(stored->localId());
        answered->setOwnerName(stored->ownerName());
        answered->setProgramFile(stored->programFile());
        return answered;
    }
    inWriteWhenHeld(*target, [&] {
        dropCarriedMedia(*target, carried);
        takeFields(*target, *answered);
    });
    return target;
}

}  // namespace kuldar
