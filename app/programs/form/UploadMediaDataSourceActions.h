#pragma once

#include "app/programs/form/EditProgramMediaCellDelegate.h"
#include "app/programs/form/EditProgramTextFieldCellDelegate.h"
#include "app/programs/form/EditProgramTextViewCellDelegate.h"

namespace kuldar {

// What the screen hosting a program form hears from all of its rows.
class UploadMediaDataSourceActions : public EditProgramMediaCellDelegate,
                                     public EditProgramTextViewCellDelegate,
                                     public EditProgramTextFieldCellDelegate {};

}  // namespace kuldar
