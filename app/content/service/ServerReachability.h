#pragma once

#include <QUrl>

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
    // Whether the service at `service` can be reached: the network's reachability, unless the
    // answer knows better (the system's counts a service on this machine or its own link).
    virtual bool reaches(const QUrl& service) const {
        Q_UNUSED(service);
        return isReachable();
    }
    // The same over Wi-Fi (no metered link on the way).
    virtual bool reachesViaWiFi(const QUrl& service) const {
        Q_UNUSED(service);
        return isReachableViaWiFi();
    }
};

}  // namespace kuldar
