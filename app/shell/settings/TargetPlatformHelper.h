#pragma once

#include "app/shell/settings/TargetPlaformOption.h"

namespace kuldar {

// The deployment the user chose for testing against other servers. The choice is stored; it
// takes effect only in the run in which it is made (the main navigation container switches the
// configuration then), since every start begins with the configuration the bundle names.
class TargetPlatformHelper {
public:
    // The stored choice; Staging when nothing is stored or the number names no deployment.
    static TargetPlaformOption currentTargetPlatform();
    static QString currentTargetPlatformTitle();
    // Never empty.
    static QString currentTargetPlatformConfig();
    // Whether the settings list the choice: only in runs started for testing against other
    // deployments (see the command line's --help). Off unless the start turns it on.
    static bool isChoiceListed();
    static void setChoiceListed(bool listed);
};

}  // namespace kuldar
