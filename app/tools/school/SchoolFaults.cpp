/*
 * Matches requests against the switched-on faults in the order they were added. The first that
 * fits is used and counted; later ones are left untouched.
 */
#include "app/tools/school/SchoolFaults.h"

namespace kuldar {

bool SchoolFault::meets(const QByteArray& requestMethod, const QString& path) const {
    return path.startsWith(pathPrefix) && (method.isEmpty() || method == requestMethod);
}

std::optional<SchoolFault> SchoolFaults::take(const QByteArray& method, const QString& path) {
    for (qsizetype i = 0; i < faults_.size(); ++i) {
        SchoolFault& fault = faults_[i];
        if (!fault.meets(method, path)) continue;
        // Copied first, since removing the fault would leave the reference dangling. A count of 2
        // serves two requests and then goes; a negative count never falls.
        const SchoolFault met = fault;
        if (fault.count > 0 && --fault.count == 0) faults_.removeAt(i);
        return met;
    }
    return std::nullopt;
}

}  // namespace kuldar
