/*
 * Gathers the identifiers from successive pages and, after the last one, deletes stored programs
 * the service left out. The first call also records which programs were in step, and removal needs
 * both sets. Once complete, further pages are ignored.
 */
#include "app/content/UserProgramsListing.h"

#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

QList<ProgramModelPtr> storedPrograms(ObjectStore& store) {
    // A separate list, so callers can delete programs while walking through it.
    QList<ProgramModelPtr> programs;
    for (const RecordPtr& record : StoreHelpers::arrayFromResults(store.objects(programModelClassName)))
        if (auto program = std::dynamic_pointer_cast<ProgramModel>(record)) programs.append(program);
    return programs;
}

// Also guarantees an identifier, which both callers read without a further check.
bool isInStep(const ProgramModel& program) {
    return program.databaseStatus() == qint64(ProgramDatabaseStatus::InSync) && program.identifier() &&
           *program.identifier() != ContentManager::tutorialProgramIdentifier;
}

}  // namespace

void UserProgramsListing::takePage(ObjectStore& store, const QList<ProgramModelPtr>& listed, const std::optional<QString>& next) {
    if (complete_) return;
    if (!begun_) {
        begun_ = true;
        // Must happen before the first page's programs are stored, or they would count as held
        // from the start.
        for (const ProgramModelPtr& program : storedPrograms(store))
            if (isInStep(*program)) inStepAtStart_.insert(*program->identifier());
    }
    for (const ProgramModelPtr& program : listed)
        if (program && program->identifier()) listed_.insert(*program->identifier());
    expectedNext_ = next.value_or(QString());
    if (!expectedNext_.isEmpty()) return;
    complete_ = true;
    removeUnlisted(store);
}

void UserProgramsListing::removeUnlisted(ObjectStore& store) const {
    for (const ProgramModelPtr& program : storedPrograms(store)) {
        if (!isInStep(*program)) continue;
        const QString identifier = *program->identifier();
        // With A and B in step at the start and only A listed, B goes. C, uploaded meanwhile, is
        // not in the first set and stays.
        if (inStepAtStart_.contains(identifier) && !listed_.contains(identifier)) ProgramSending::deleteWithFile(program, store);
    }
}

}  // namespace kuldar
