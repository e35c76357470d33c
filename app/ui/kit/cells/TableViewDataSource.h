#pragma once

#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class TableView;
class TableViewCell;

// What a table shows: its sections, their rows and a cell for each row. The table asks again on
// every reloadData().
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // Usually a cell taken with tableView.dequeueReusableCell(identifier, indexPath), then filled.
    virtual TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
};

}  // namespace kuldar
