#pragma once

#include "sdk/core/KDRError.h"
#include "sdk/sensors/KDRSensorGroup.h"

#include <string>
#include <vector>

// Which groups of a sensor table a caller has enabled, most recently enabled last. Enabling and
// disabling stop at the first name the table lacks, keep what they did for the names before it,
// and say so with an error of the domain "com.kuldar.sdk": code 2 when enabling, 3 when disabling.
class KDRSensorGroupList {
public:
    static constexpr int32_t unknownGroupToEnable = 2;
    static constexpr int32_t unknownGroupToDisable = 3;

    explicit KDRSensorGroupList(const KDRSensorTable& table);

    const std::vector<std::string>& supportedSensorGroupNames() const { return supported_; }
    const std::vector<std::string>& enabledSensorGroupNames() const { return enabled_; }

    bool enable(const std::vector<std::string>& names, KDRError* error);
    bool disable(const std::vector<std::string>& names, KDRError* error);
    void disableAll() { enabled_.clear(); }

private:
    bool supports(const std::string& name) const;
    void remove(const std::string& name);

    std::vector<std::string> supported_;
    std::vector<std::string> enabled_;
};
