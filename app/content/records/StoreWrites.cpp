/*
 * Joins a transaction that is already open, leaving its commit to whoever opened it.
 */
#include "app/content/records/StoreWrites.h"

#include "app/platform/store/ObjectStore.h"

namespace kuldar {

void StoreWrites::inWrite(ObjectStore& store, const std::function<void()>& change) {
    if (store.inWriteTransaction())
        change();
    else
        store.write(change);
}

}  // namespace kuldar
