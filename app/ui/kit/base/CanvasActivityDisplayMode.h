#pragma once

namespace kuldar {

// How the programming canvas shares the screen with an activity's steps. It travels as a plain
// signed number: values other than these three come in and must leave sizes as they are.
enum class CanvasActivityDisplayMode : int {
    EditorOnly = 0,  // the program editor alone, full width
    Split = 1,       // editor and steps side by side, the editor taking 0.66 of the width
    StepsOnly = 2,   // the steps alone
};

}  // namespace kuldar
