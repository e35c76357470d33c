#pragma once

#include "app/programs/form/UploadMediaDataSourceActions.h"

namespace kuldar {

// What the editor's form tells its screen: the same union of the rows' delegates as the upload
// form's, so that one editing base serves both.
using EditProgramDataSourceActions = UploadMediaDataSourceActions;

}  // namespace kuldar
