/*
 * Reads the stored deployment number, replaces one that cannot be used with Staging, and derives
 * the title and the configuration name from that one result, so both follow the same fallback.
 */
#include "app/shell/settings/TargetPlatformHelper.h"

#include "app/foundation/core/UserDefaultHelper.h"

namespace kuldar {

namespace {
// Kept in memory for this process alone: nothing here stores it, so a new run begins with false.
bool choiceListed = false;
}  // namespace

TargetPlaformOption TargetPlatformHelper::currentTargetPlatform() {
    const std::optional<TargetPlaformOption> stored =
        TargetPlaformOptions::fromRawValue(UserDefaultHelper::integer(UserDefaultKey::targetPlatform));
    // A known number is not enough: an option with an empty configuration name falls back as well.
    if (!stored || TargetPlaformOptions::configurationName(*stored).isEmpty()) return TargetPlaformOption::staging;
    return *stored;
}

QString TargetPlatformHelper::currentTargetPlatformTitle() { return TargetPlaformOptions::title(currentTargetPlatform()); }

QString TargetPlatformHelper::currentTargetPlatformConfig() {
    return TargetPlaformOptions::configurationName(currentTargetPlatform());
}

bool TargetPlatformHelper::isChoiceListed() { return choiceListed; }

void TargetPlatformHelper::setChoiceListed(bool listed) { choiceListed = listed; }

}  // namespace kuldar
