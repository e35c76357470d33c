/*
 * Each program has a track, found by its key, with the number of requests under way, the newest
 * request's number and the flags last accepted. Choosing records the starting flags, sending
 * raises the counters, and each answer ends in finished. A success moves the accepted flags
 * forward. A failure of the newest request writes them back into the program and calls the failure
 * handler.
 */
#include "app/classes/programs/StudentProgramSharing.h"

#include "app/classes/StudentContentManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/store/ObjectStore.h"

namespace kuldar {

StudentProgramSharing::StudentProgramSharing(QObject* parent) : QObject(parent) {}

// The local id wins, so an identifier gained later does not move a program that has one to another
// track.
QString StudentProgramSharing::keyOf(const ProgramModel& program) {
    return program.localId().value_or(program.identifier().value_or(QString()));
}

StudentProgramSharing::Flags StudentProgramSharing::flagsOf(const ProgramModel& program) {
    return {program.sharedWithTeacher(), program.sharedWithClassmates()};
}

void StudentProgramSharing::beginChoosing(const ProgramModelPtr& program) {
    if (!program || program->isInvalidated()) return;
    Track& track = tracks_[keyOf(*program)];
    // While a request is pending the program's flags may hold a choice not yet answered, so they
    // can't serve as the state to go back to.
    if (track.pending == 0) track.accepted = flagsOf(*program);
}

bool StudentProgramSharing::isSending(const ProgramModelPtr& program) const {
    return program && tracks_.value(keyOf(*program)).pending > 0;
}

void StudentProgramSharing::send(const ProgramModelPtr& program) {
    if (!program || program->isInvalidated()) return;
    const QString key = keyOf(*program);
    if (!tracks_.contains(key)) tracks_[key].accepted = flagsOf(*program);
    Track& track = tracks_[key];
    const quint64 request = ++nextRequest_;
    track.latest = request;
    ++track.pending;
    // Copied now, because the program's flags may have changed again by the time the answer comes.
    const Flags sent = flagsOf(*program);
    Futures::handleToEnd(
        StudentContentManager::sharedInstance().shareProgram(program), this,
        [this, program, request, sent](const std::optional<QJsonValue>& reply) {
            // Nothing sent (no class code, or no identifier) is no sharing either.
            finished(program, request, sent,
                     reply ? std::nullopt
                           : std::optional<Error>(Error(QStringLiteral("StudentProgramSharing"), 0,
                                                        QStringLiteral("This program can't be shared right now."))));
        },
        [this, program, request, sent](const Error& error) { finished(program, request, sent, error); });
}

void StudentProgramSharing::finished(const ProgramModelPtr& program, quint64 request, const Flags& sent, const std::optional<Error>& error) {
    Track& track = tracks_[keyOf(*program)];
    --track.pending;
    if (!error) {
        // Answers may come out of order: if request 2 is accepted before request 1, the late
        // answer to 1 fails 1 > 2 and leaves the flags of 2 in place.
        if (request > track.acceptedRequest) {
            track.accepted = sent;
            track.acceptedRequest = request;
        }
        return;
    }
    // A later request carries the whole choice again; only the last one decides.
    if (request != track.latest) return;
    if (!program->isInvalidated()) restore(*program, track.accepted);
    if (failureHandler_) failureHandler_(program, *error);
}

// Put back without a sharing report: nothing new was shared.
void StudentProgramSharing::restore(ProgramModel& program, const Flags& flags) {
    const auto write = [&flags](ProgramModel& target) {
        target.setValue(QStringLiteral("sharedWithTeacher"), flags.teacher);
        target.setValue(QStringLiteral("sharedWithClassmates"), flags.classmates);
    };
    // A program that belongs to a store is changed inside that store's write. A loose copy has its
    // stored twin, if found by local id, changed first and then itself, so both show the same
    // flags.
    if (ObjectStore* own = program.store()) {
        StoreWrites::inWrite(*own, [&] { write(program); });
        return;
    }
    if (ObjectStore* store = ObjectStore::defaultStore(); store && program.localId())
        if (auto stored = store->objectForPrimaryKey<ProgramModel>(*program.localId())) StoreWrites::inWrite(*store, [&] { write(*stored); });
    write(program);
}

}  // namespace kuldar
