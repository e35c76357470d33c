/*
 * Matches a registration channel's text exactly, in lower case, so "Google" gives 0 just as an
 * absent channel does.
 */
#include "app/foundation/core/Profile.h"

namespace kuldar {

int Profile::chanelOf(const std::optional<QString>& registrationChannel, bool instructor) {
    if (!registrationChannel) return 0;
    if (*registrationChannel == QLatin1String("google")) return 1;
    if (*registrationChannel == QLatin1String("apple")) return 2;
    if (*registrationChannel == QLatin1String("clever")) return instructor ? 3 : 0;
    return 0;
}

}  // namespace kuldar
