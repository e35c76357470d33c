#pragma once

#include "app/platform/store/Record.h"

namespace kuldar {

// The records a query of the object store found, in the query's order.
class RecordResults {
public:
    virtual ~RecordResults() = default;
    virtual qsizetype count() const = 0;
    virtual RecordPtr at(qsizetype index) const = 0;
};

}  // namespace kuldar
