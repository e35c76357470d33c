/*
 * Keeps one process-wide store pointer, null until install() sets it and replaced without deleting
 * the former store.
 */
#include "app/ui/popups/special/SensorCsvStore.h"

namespace kuldar {

namespace {
SensorCsvStore* installed = nullptr;
}  // namespace

SensorCsvStore* SensorCsvStore::shared() { return installed; }

void SensorCsvStore::install(SensorCsvStore* store) { installed = store; }

}  // namespace kuldar
