#pragma once

namespace kuldar {

// Whether the content service's network is reachable, for the `online` property of every report.
// Until the content service client installs its own (AnalyticsManager::setReachability), the
// platform's reachability answers.
class AnalyticsReachability {
public:
    virtual ~AnalyticsReachability() = default;
    virtual bool isOnline() const = 0;
};

}  // namespace kuldar
