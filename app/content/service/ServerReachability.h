#pragma once

namespace kuldar {

// Whether the network can be reached, as the content service client reports it. The
// application's answer is SystemServerReachability; tests play their own.
class ServerReachability {
public:
    virtual ~ServerReachability() = default;
    // Reachable over any interface. While the system cannot tell, the network counts as
    // reachable, so requests are tried and fail on their own.
    virtual bool isReachable() const = 0;
    // Reachable, and over Wi-Fi.
    virtual bool isReachableViaWiFi() const = 0;
};

}  // namespace kuldar
