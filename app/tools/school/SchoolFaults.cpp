#include "app/tools/school/SchoolFaults.h"

namespace kuldar {

std::optional<SchoolFault> SchoolFaults::take(const QString& path) {
    for (qsizetype i = 0; i < faults_.size(); ++i) {
        SchoolFault& fault = faults_[i];
        if (!path.startsWith(fault.pathPrefix)) continue;
        const SchoolFault met = fault;
        if (fault.count > 0 && --fault.count == 0) faults_.removeAt(i);
        return met;
    }
    return std::nullopt;
}

}  // namespace kuldar
