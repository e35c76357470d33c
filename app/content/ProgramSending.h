#pragma once

#include "app/content/edits/UploadableProgramModel.h"
#include "app/content/operations/ContentOperation.h"
#include "app/content/records/ProgramModel.h"

#include <QFuture>
#include <QJsonValue>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// The steps shared by everything that sends a program to the service: the body's fields, the
// chosen media, and taking the service's answer into the stored program. Main thread, default
// store.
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

// The service's answer goes into the stored program with the sent one's localId (the sent one
// may be a detached copy), or into the sent one when none is stored: the service's identifier
// (on the program file and the challenges that hold the program too), texts, flags, dates and media addresses. A program being sent
// (status 3) is in step again (0); one changed meanwhile keeps its 1 for the next pass. Answers
// the program as it now stands; throws the mapper's error for an answer that is no program.
ProgramModelPtr takeAnswer(const ProgramModelPtr& sent, const QJsonValue& answer);
// Sets the stored program with the localId to `status` (the one given when none is stored).
// This process remembers which programs it marked as being sent (3) until it marks them again.
void markStatus(const ProgramModelPtr& program, qint64 status);
// Whether this process is sending the program: it marked it 3 and has not marked it since. A
// stored 3 that this process did not mark was left by an earlier run that ended mid-send.
bool isBeingSentHere(const ProgramModel& program);

}  // namespace ProgramSending

}  // namespace kuldar
