#pragma once

#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class PopupTableView;
class TableViewCell;

// What a popup's table asks of its owner: how many rows, and the cell of a row (from the table's
// dequeueReusableCell, filled for that row).
class PopupTableViewDataSource {
public:
    virtual ~PopupTableViewDataSource() = default;
    virtual int numberOfRowsInSection(PopupTableView& tableView, int section) = 0;
    virtual TableViewCell* cellForRowAt(PopupTableView& tableView, const IndexPath& indexPath) = 0;
};

// Taps on a table's rows.
class PopupTableViewDelegate {
public:
    virtual ~PopupTableViewDelegate() = default;
    virtual void didSelectRowAt(PopupTableView& tableView, const IndexPath& indexPath) = 0;
};

}  // namespace kuldar
