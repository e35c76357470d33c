#pragma once

#include "app/content/edits/UploadableProgramModel.h"
#include "app/content/operations/ContentOperation.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

class ObjectStore;

// The steps shared by everything that sends a program to the service: the body's fields, the
// chosen media, the program's sync status. Main thread, default store.
namespace ProgramSending {

// The upload body's fields, with the family of a learner signed in by class code.
QVariantMap parameters(const UploadableProgramModel& body, const std::optional<QString>& familyId);
// The chosen media's bytes, or none at once when nothing was chosen.
QFuture<ContentOperation::MediaData> mediaOf(const UploadableProgramModel& body);
// "programs/<identifier>/", the identifier percent-encoded so that whatever it holds stays one
// path segment.
QString programPath(const std::optional<QString>& identifier);
// Whether the identifier is one this device made (an upper-case UUID, or the first program's),
// so the service has never seen the program.
bool isLocalIdentifier(const std::optional<QString>& identifier);

// The stored program with the sent one's localId (the sent one itself when it is held), or none
// when it is not stored or was deleted.
ProgramModelPtr storedProgram(const ProgramModelPtr& sent);
// The HTTP status a service error came with, 0 when none came (no answer, or a local failure).
int statusCodeOf(const Error& error);
// Removes the program here for good: its chosen media, its file and the program, in the caller's
// write transaction.
void deleteWithFile(const ProgramModelPtr& program, ObjectStore& store);
// Sets the stored program with the localId to `status` (the one given when none is stored). A
// program deleted here meanwhile (2) stays so: a send that ends must not bring it back. This process remembers which programs it marked as being sent (3) until it
// marks them again.
void markStatus(const ProgramModelPtr& program, qint64 status);
// Whether this process is sending the program: it marked it 3 and has not marked it since. A
// stored 3 that this process did not mark was left by an earlier run that ended mid-send.
bool isBeingSentHere(const ProgramModel& program);

// A create the service did not plainly refuse (no answer, a cut connection, an answer that could
// not be read) may have made the program there all the same: such a program (by localId) is
// looked for on the service before it is created again, so that a retry never makes a second.
// `createFailed` with the create's error remembers it; `createAnswered` forgets it.
void createFailed(const ProgramModel& program, const Error& error);
void createAnswered(const ProgramModel& program);
bool mayBeCreated(const ProgramModel& program);
// In a page of the user's programs on the service, the identifier of the one a lost create of
// `program` made: the same title and kind, and held by no stored program.
std::optional<QString> createdMatch(const ProgramModel& program, const QJsonValue& page);

}  // namespace ProgramSending

}  // namespace kuldar
