#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kuldar {

// One stored field a sample kind adds to the common ones: its name (the column's) and whether
// it is a 32-bit integer rather than a 32-bit float.
struct SensorField {
    const char* name;
    bool isInteger = false;
};

// A sample as the store keeps it: the common fields and the kind's own, in the kind's order.
struct SensorRow {
    std::optional<QString> programId;
    qint64 runIndex = 0;
    double timeStamp = 0;
    bool isValid = false;
    std::vector<double> fields;
};

}  // namespace kuldar
