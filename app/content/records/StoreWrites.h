#pragma once

#include <functional>

namespace kuldar {

class ObjectStore;

namespace StoreWrites {

// Runs `change` in a write transaction of `store`: the caller's when one is open, else one of
// its own that commits.
void inWrite(ObjectStore& store, const std::function<void()>& change);

}  // namespace StoreWrites

}  // namespace kuldar
