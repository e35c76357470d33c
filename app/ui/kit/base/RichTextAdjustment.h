#pragma once

#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

#include <memory>

class QTextDocument;

namespace kuldar {

// A copy of `text` in which every run with a point size of its own is at the size the display
// mode's rule (AdjustableFontShared::adjustedFontSizeFor) gives for it; other runs and every
// other attribute stay as they are, and `text` is not changed. Each run grows from its current
// size, so apply it to text set afresh, not to its own result.
std::unique_ptr<QTextDocument> adjustedFor(const QTextDocument& text, CanvasActivityDisplayMode mode);

}  // namespace kuldar
