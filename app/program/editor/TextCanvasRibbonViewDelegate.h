#pragma once

namespace kuldar {

struct TextCanvasRibbonModel;

// Receives the keys picked on the text-canvas ribbon (the editor screen, which sends each
// entry's action to the editor page).
class TextCanvasRibbonViewDelegate {
public:
    virtual ~TextCanvasRibbonViewDelegate() = default;
    virtual void keyboardRibbonDidSelectItem(const TextCanvasRibbonModel& item) = 0;
};

}  // namespace kuldar
