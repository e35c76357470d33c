#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"

#include <optional>

namespace kuldar {

// What the editor screen asks of the content manager: keeping what the canvas saved, sending what
// waits, and which program is the tutorial. The application's is ContentManagerEditorContent;
// tests give their own. Main thread.
class EditorContentManager {
public:
    virtual ~EditorContentManager() = default;
    // None, or why the saved file was not kept.
    virtual std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) = 0;
    // Starts sending what was changed offline; nobody waits for it.
    virtual void resolvePendingUploads() = 0;
    virtual bool isTutorialProgram(const ProgramModel& program) const = 0;
};

}  // namespace kuldar
