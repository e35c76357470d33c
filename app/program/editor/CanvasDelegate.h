#pragma once

#include "app/program/editor/CanvasNavigation.h"
#include "app/program/editor/CanvasProgramState.h"
#include "app/program/editor/CanvasToolbar.h"

namespace kuldar {

// The program screen as its canvas sees it: navigation, run requests and the toolbar.
class CanvasDelegate : public CanvasNavigation, public CanvasProgramState, public CanvasToolbar {};

}  // namespace kuldar
