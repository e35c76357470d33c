#pragma once

namespace kuldar {

// A row of a table: its section and its row in that section.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

}  // namespace kuldar
