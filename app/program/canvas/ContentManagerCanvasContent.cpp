#include "app/program/canvas/ContentManagerCanvasContent.h"

#include "app/content/ContentManager.h"

namespace kuldar {

bool ContentManagerCanvasContent::isTutorialProgram(const ProgramModel& program) const { return manager_.isTutorialProgram(program); }

bool ContentManagerCanvasContent::isFirstProgram(const ProgramModel& program) const { return manager_.isFirstProgram(program); }

// The download stores the file and links it to a stored program, or sets it on one that is not
// stored; it settles with the programs that got their file (the stored one, for a stored program).
QFuture<ProgramFileModelPtr> ContentManagerCanvasContent::downloadProgramFileForProgram(const ProgramModelPtr& program) {
    return manager_.downloadProgramFileForProgram(program).then([program](const QList<ProgramModelPtr>& programs) {
        const ProgramModelPtr holder = programs.isEmpty() ? program : programs.first();
        return holder ? holder->programFile() : ProgramFileModelPtr();
    });
}

void ContentManagerCanvasContent::resolvePendingUploads() { manager_.resolvePendingUploads(); }

}  // namespace kuldar
