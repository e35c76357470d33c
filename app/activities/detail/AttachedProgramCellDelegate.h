#pragma once

#include <QObject>

#include <memory>

namespace kuldar {

class ProgramModel;

// What the attached-program row of an activity's details reports; the detail screen decides
// what each press does.
class AttachedProgramCellDelegate {
public:
    virtual ~AttachedProgramCellDelegate() = default;
    virtual void attachedProgramCellViewProgramButtonTapped(QObject* sender, const std::shared_ptr<ProgramModel>& program) = 0;
    // Reset to the default program, or remove the user's own.
    virtual void attachedProgramCellResetProgramButtonTapped(QObject* sender) = 0;
    virtual void attachedProgramCellReplaceProgramButtonTapped(QObject* sender) = 0;
    virtual void attachedProgramCellDidTapProgram(const std::shared_ptr<ProgramModel>& program) = 0;
};

}  // namespace kuldar
