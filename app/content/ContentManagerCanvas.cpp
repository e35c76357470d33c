// The content manager's part for the canvas: what it saves, and which programs are the tutorials.
#include "app/content/ContentManager.h"

#include "app/content/records/StoreWrites.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

namespace kuldar {

namespace {

Error notSaved(const QString& reason) {
    return Error(ContentManager::errorDomain, ContentManager::ProgramNotStored,
                 localized(QStringLiteral("This program could not be saved.")), reason);
}

// The saved file's contents go into the program's own file, so that every holder of the stored
// program sees them. A program without a file takes the saved one under its own local id.
void takeContents(ObjectStore& store, ProgramModel& program, const ProgramFileModelPtr& saved) {
    ProgramFileModelPtr file = program.programFile();
    if (!file) {
        saved->setLocalId(program.localId());
        program.setProgramFile(std::dynamic_pointer_cast<ProgramFileModel>(store.addOrUpdate(saved)));
        return;
    }
    file->setData(saved->data());
    file->setName(saved->name());
    file->setProgramDescription(saved->programDescription());
    file->setProgramType(saved->programType());
    file->setChallengeId(saved->challengeId());
}

}  // namespace

std::optional<Error> ContentManager::canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) {
    if (!file) return notSaved(QStringLiteral("No program file was given."));
    if (!store_) return notSaved(QStringLiteral("There is no content store."));
    const std::optional<QString> identifier = file->identifier();
    if (!identifier) return notSaved(QStringLiteral("The program file has no identifier."));
    const StoreResults found = store_->objects(programModelClassName, QStringLiteral("identifier == %@"), {*identifier});
    const ProgramModelPtr program = found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
    if (!program) return notSaved(QStringLiteral("No stored program has the file's identifier."));
    try {
        StoreWrites::inWrite(*store_, [&] { takeContents(*store_, *program, file); });
    } catch (const Error& error) {
        return notSaved(error.message());
    }
    return std::nullopt;
}

bool ContentManager::isTutorialProgram(const ProgramModel& program) const {
    return program.identifier() == tutorialProgramIdentifier;
}

bool ContentManager::isFirstProgram(const ProgramModel& program) const { return program.identifier() == firstProgramIdentifier; }

}  // namespace kuldar
