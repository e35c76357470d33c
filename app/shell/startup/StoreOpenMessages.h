#pragma once

#include "app/platform/store/StoreOpenOutcome.h"

#include <QString>

namespace kuldar {

// What the user is told when a store cannot be opened at start-up: each failure in its own
// words, saying what to do. The programs' store stops the start; the sensor store's failures
// only mean that sensor data is not recorded in this session.
class StoreOpenMessages {
public:
    static QString busy();
    static QString waiting();
    // A failure of the store of the user's programs, other than busy.
    static QString contentFailure(const StoreOpenOutcome& outcome);
    // A failure of the sensor store, other than busy.
    static QString sensorFailure(const StoreOpenOutcome& outcome);
    // A damaged store kept aside: where it is now.
    static QString keptAside(const StoreOpenOutcome& outcome);
};

}  // namespace kuldar
