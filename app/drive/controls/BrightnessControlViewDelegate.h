#pragma once

namespace kuldar {

// Receives each brightness the keyboard brightness control steps to.
class BrightnessControlViewDelegate {
public:
    virtual ~BrightnessControlViewDelegate() = default;
    virtual void willChangeBrightnessToValue(float value) = 0;
};

}  // namespace kuldar
