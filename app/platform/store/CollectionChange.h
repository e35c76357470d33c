#pragma once

#include <QList>
#include <QSet>

namespace kuldar {

// How a query's records changed with one commit: deletions at their positions before it,
// insertions and modifications at their positions after it, each ascending. A record that moved
// (its sort field changed) is a deletion and an insertion; a moved record is not also modified.
struct CollectionChange {
    QList<qsizetype> deletions;
    QList<qsizetype> insertions;
    QList<qsizetype> modifications;

    bool isEmpty() const { return deletions.isEmpty() && insertions.isEmpty() && modifications.isEmpty(); }
    friend bool operator==(const CollectionChange&, const CollectionChange&) = default;

    // `before` and `after` are the rows in query order; `modified` the rows the commit changed.
    // The records that keep their relative order are the longest such run, so the fewest moves
    // are reported.
    static CollectionChange between(const QList<qint64>& before, const QList<qint64>& after, const QSet<qint64>& modified);
};

}  // namespace kuldar
