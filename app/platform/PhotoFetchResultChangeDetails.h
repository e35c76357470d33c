#pragma once

#include "app/platform/PhotoFetchResult.h"

#include <QList>

#include <optional>

namespace kuldar {

// How one fetch result changed between two looks at the library. With incremental changes, a
// list showing the result before turns into the one after by removing the items at
// removedIndexes() (indexes before), inserting at insertedIndexes() (indexes after) and moving
// each of moves() (from its index before to its index after), all at once; the items that stayed
// in place keep their order. changedIndexes() (indexes after) are the assets still there whose
// file was renamed or rewritten. Without incremental changes (another folder, or files the file
// system cannot tell apart), the list has to be shown anew.
class PhotoFetchResultChangeDetails {
public:
    struct Move {
        int from = 0;
        int to = 0;
        friend bool operator==(const Move&, const Move&) = default;
    };

    // None when `after` holds the same assets as `before`, unchanged and in the same order.
    static std::optional<PhotoFetchResultChangeDetails> between(const PhotoFetchResult& before, const PhotoFetchResult& after);

    const PhotoFetchResult& fetchResultBeforeChanges() const { return before_; }
    const PhotoFetchResult& fetchResultAfterChanges() const { return after_; }
    bool hasIncrementalChanges() const { return incremental_; }
    // In ascending order; empty without incremental changes.
    const QList<int>& removedIndexes() const { return removed_; }
    const QList<int>& insertedIndexes() const { return inserted_; }
    const QList<int>& changedIndexes() const { return changed_; }
    const QList<Move>& moves() const { return moves_; }

private:
    bool diff();

    PhotoFetchResult before_;
    PhotoFetchResult after_;
    bool incremental_ = false;
    QList<int> removed_;
    QList<int> inserted_;
    QList<int> changed_;
    QList<Move> moves_;
};

}  // namespace kuldar
