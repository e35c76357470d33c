#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The deployments of the content and account service the application can talk to, stored as
// their numbers under "KeyTargetPlatform". 0, 1 and 7 are kept free (numbers once used) and
// name no deployment. (The type's name keeps its long-standing spelling.)
enum class TargetPlaformOption : int {
    unused0 = 0,
    unused1 = 1,
    prod = 2,
    staging = 3,
    dev1 = 4,
    dev2 = 5,
    local = 6,
    unused7 = 7,
    rc = 8,
};

class TargetPlaformOptions {
public:
    // Every case, in the order of the numbers.
    static QList<TargetPlaformOption> all();
    // None outside 0 to 8.
    static std::optional<TargetPlaformOption> fromRawValue(qint64 value);
    // The picker's text: "Prod", "Staging", "Dev1", "Dev2", "Local", "RC"; empty for the free
    // numbers.
    static QString title(TargetPlaformOption option);
    // The entry of the configurations list ("QCentral-Staging"); empty for the free numbers.
    static QString configurationName(TargetPlaformOption option);
};

}  // namespace kuldar
