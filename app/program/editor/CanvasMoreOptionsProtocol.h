#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The program screen's more-options menu, as the canvas answers it. Main thread.
class CanvasMoreOptionsProtocol {
public:
    virtual ~CanvasMoreOptionsProtocol() = default;
    virtual void cameraOptionSelected() = 0;
    virtual void sensorDataOptionSelected() = 0;
    virtual void textCodeOptionSelected() = 0;
    virtual void helpOptionSelected() = 0;
    virtual void reformatCodeOptionSelected() = 0;
    virtual void resetViewOptionSelected() = 0;
    // The title of the canvas's help; none for a program of no known canvas.
    virtual std::optional<QString> helpScreenTitle() const = 0;
};

}  // namespace kuldar
