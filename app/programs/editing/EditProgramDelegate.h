#pragma once

#include "app/content/records/ProgramModel.h"

namespace kuldar {

class EditProgramViewController;

// Whoever opened the metadata editor hears the saved program from it (a copy of the stored one)
// and closes the editor itself.
class EditProgramDelegate {
public:
    virtual ~EditProgramDelegate() = default;
    virtual void editProgramControllerDidUpdateProgram(EditProgramViewController* controller, const ProgramModelPtr& program) = 0;
};

}  // namespace kuldar
