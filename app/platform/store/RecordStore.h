#pragma once

#include "app/platform/store/Record.h"

namespace kuldar {

// The object store's side of deleting: a record held by the store goes, inside a write
// transaction the caller has begun. Links to it read none afterwards; records it links to stay.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual void deleteObject(const RecordPtr& record) = 0;
};

}  // namespace kuldar
