#pragma once

// The robot side's logs and the toy layer's own logger off, for the process: a log line costs
// more than most inputs.
#include "fuzz/FuzzSupport.h"
#include "sdk/core/KDRLogger.h"

namespace kuldar::fuzz {

inline void silenceToyLayerLogs()
{
    static const bool silenced = [] {
        silenceLogs();
        KDRLogger::enableLogging(false);
        return true;
    }();
    (void)silenced;
}

}  // namespace kuldar::fuzz
