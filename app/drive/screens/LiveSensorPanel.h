#pragma once

namespace kuldar {

// The live sensor panel as the program screen uses it (the scene "liveSensorController"): it
// slides in when a program starts and out when it stops, and takes the arrow keys while it is
// visible. Main thread.
class LiveSensorPanel {
public:
    virtual ~LiveSensorPanel() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The arrow-key code of KeyPressesDetector::detect; true when the panel handled the keys.
    virtual bool pressesBegan(int keys) = 0;
};

}  // namespace kuldar
