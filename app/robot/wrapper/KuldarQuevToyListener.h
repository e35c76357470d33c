#pragma once

namespace kuldar {

// The object handed to KuldarQuevToy::addResponseListener. It derives from this and from every
// listener interface of the toy layer it wants to hear (the command classes' ...ResponseReceived
// and ...AsyncReceived interfaces, KDRSensorReceived, the animation control's saved responses);
// the wrapper registers it with each of those the robot can produce. The toy layer keeps it
// weakly, so it stops hearing anything once it is gone.
class KuldarQuevToyListener {
public:
    virtual ~KuldarQuevToyListener() = default;
};

}  // namespace kuldar
