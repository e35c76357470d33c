#pragma once

#include "app/classes/assignments/AssignmentReviewImageCellDelegate.h"

namespace kuldar {

// What the answer review's list asks of its screen: for now, only the image rows' taps.
class AssignmentAnswersDelegate : public AssignmentReviewImageCellDelegate {};

}  // namespace kuldar
