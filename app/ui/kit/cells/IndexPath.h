#pragma once

#include <QHashFunctions>

#include <compare>

namespace kuldar {

// A row of a table: its section and its place in that section, both from 0. Index paths sort
// by section, then by row.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) { return qHashMulti(seed, path.section, path.row); }

}  // namespace kuldar
