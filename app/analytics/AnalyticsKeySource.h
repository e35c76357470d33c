#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Where the analytics service key comes from: the active configuration, which the shell
// installs before the analytics manager is created (AnalyticsManager::installKeySource).
class AnalyticsKeySource {
public:
    virtual ~AnalyticsKeySource() = default;
    // The key, or none when the configuration has none.
    virtual std::optional<QString> analyticsApiKey() const = 0;
};

}  // namespace kuldar
