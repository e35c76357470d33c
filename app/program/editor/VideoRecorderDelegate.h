#pragma once

namespace kuldar {

// The camera recorder's run button, as the screen under it answers it.
class VideoRecorderDelegate {
public:
    virtual ~VideoRecorderDelegate() = default;
    virtual void videoRecorderStartProgram() = 0;
    virtual void videoRecorderStopProgram() = 0;
};

}  // namespace kuldar
