#include "app/program/canvas/ContentManagerCanvasContent.h"

#include "app/content/ContentManager.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"

namespace kuldar {

bool ContentManagerCanvasContent::isTutorialProgram(const ProgramModel& program) const { return manager_.isTutorialProgram(program); }

bool ContentManagerCanvasContent::isFirstProgram(const ProgramModel& program) const { return manager_.isFirstProgram(program); }

// The content manager cannot fetch a program's file from the service yet: a program without one
// is said to be unreadable rather than opened empty.
QFuture<ProgramFileModelPtr> ContentManagerCanvasContent::downloadProgramFileForProgram(const ProgramModelPtr&) {
    return Futures::failed<ProgramFileModelPtr>(Error(QStringLiteral("ContentManager"), 0,
                                                      localized(QStringLiteral("This program's file is not on this computer."))));
}

void ContentManagerCanvasContent::resolvePendingUploads() { manager_.resolvePendingUploads(); }

}  // namespace kuldar
