#pragma once

#include "app/ui/kit/cells/IndexPath.h"

#include <optional>

class QWidget;

namespace kuldar {

class TableView;

// What a table tells about its rows and asks of their look; each answer has a default.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A click on the row (outside any control of its own that takes the click).
    virtual void didSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
    // None: the table's rowHeight().
    virtual std::optional<int> heightForRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    // A view above the section's rows, at its own height (the table takes it over); none by default.
    virtual QWidget* viewForHeaderInSection(TableView& /*tableView*/, int /*section*/) { return nullptr; }
};

}  // namespace kuldar
