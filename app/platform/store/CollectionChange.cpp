/*
 * Works out which rows to delete, insert and modify to turn one ordered list of ids into another.
 * Rows that kept their relative order stay in place, and a moved row is expressed as a deletion
 * plus an insertion. Finding the longest increasing run of old positions keeps the number of moves
 * as small as possible.
 */
#include "app/platform/store/CollectionChange.h"

#include <QHash>

#include <algorithm>

namespace kuldar {

namespace {

// Which entries of `sequence` form its longest strictly increasing subsequence.
QList<bool> longestIncreasingRun(const QList<qsizetype>& sequence) {
    QList<qsizetype> tails;        // index into sequence of the smallest tail of each run length
    QList<qsizetype> previous(sequence.size(), -1);
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // Finds the first run length whose tail is not smaller than this entry. The entry becomes
        // the new tail there, or starts a longer run if there is none.
        const auto position = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                               [&sequence](qsizetype tail, qsizetype value) { return sequence[tail] < value; });
        const qsizetype length = position - tails.begin();
        if (length > 0) previous[i] = tails[length - 1];
        if (position == tails.end())
            tails.append(i);
        else
            *position = i;
    }
    QList<bool> kept(sequence.size(), false);
    // Walks back from the end of the longest run through the predecessors until -1.
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i]) kept[i] = true;
    return kept;
}

}  // namespace

// Deletions are positions in `before`; insertions and modifications are positions in `after`. Ids
// must be unique within each list, as the hash keeps one position per id. For [1,2,3] to
// [3,1,2,4], the common old positions are [2,0,1], of which 0 and 1 are kept, giving deletions [2]
// and insertions [0,3].
CollectionChange CollectionChange::between(const QList<qint64>& before, const QList<qint64>& after, const QSet<qint64>& modified) {
    QHash<qint64, qsizetype> oldPosition;
    for (qsizetype i = 0; i < before.size(); ++i) oldPosition.insert(before[i], i);

    QList<qsizetype> common;       // old positions of the rows still there, in their new order
    QList<qsizetype> commonNew;    // and their new positions
    CollectionChange change;
    QSet<qint64> stayed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        const auto found = oldPosition.constFind(after[i]);
        if (found == oldPosition.cend()) {
            change.insertions.append(i);
            continue;
        }
        common.append(*found);
        commonNew.append(i);
        stayed.insert(after[i]);
    }
    for (qsizetype i = 0; i < before.size(); ++i)
        if (!stayed.contains(before[i])) change.deletions.append(i);

    const QList<bool> kept = longestIncreasingRun(common);
    for (qsizetype i = 0; i < common.size(); ++i) {
        // A moved row is not also listed as modified, since it is inserted anew anyway.
        if (!kept[i]) {
            change.deletions.append(common[i]);
            change.insertions.append(commonNew[i]);
        } else if (modified.contains(after[commonNew[i]])) {
            change.modifications.append(commonNew[i]);
        }
    }
    // Moves were appended after the plain deletions and insertions, so both lists need sorting;
    // modifications are already ascending.
    std::sort(change.deletions.begin(), change.deletions.end());
    std::sort(change.insertions.begin(), change.insertions.end());
    return change;
}

}  // namespace kuldar
