#pragma once

#include <memory>

namespace kuldar {

class ProgramModel;

// Who hears the program chosen in the my-programs popup: handed in as work, or, with
// `forReplacement`, put in place of the program attached to the started activity. Closing the
// popup is the delegate's business.
class UploadProgramViewControllerDelegate {
public:
    virtual ~UploadProgramViewControllerDelegate() = default;
    virtual void uploadProgramControllerDidChooseProgram(const std::shared_ptr<ProgramModel>& program, bool forReplacement) = 0;
};

}  // namespace kuldar
