/*
 * Passes the editor's content requests straight to the content manager; an error from a program
 * file update goes back to the caller unchanged, for it to handle.
 */
#include "app/program/editor/ContentManagerEditorContent.h"

#include "app/content/ContentManager.h"

namespace kuldar {

std::optional<Error> ContentManagerEditorContent::canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) {
    return contentManager_.canvasDidUpdateProgramFile(file);
}

void ContentManagerEditorContent::resolvePendingUploads() { contentManager_.resolvePendingUploads(); }

bool ContentManagerEditorContent::isTutorialProgram(const ProgramModel& program) const {
    return contentManager_.isTutorialProgram(program);
}

}  // namespace kuldar
