/*
 * Compares two fetch results by file identity, so a renamed file is still recognised, and tells
 * the difference as index lists. between() gives none for equal results and otherwise lets diff()
 * fill the lists. diff() maps identities to indexes, pairs the files found on both sides and
 * reports as moves only the pairs that broke the common order. When the folders differ or an
 * identity occurs twice, both results are kept but the lists stay empty.
 */
#include "app/platform/PhotoFetchResultChangeDetails.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace kuldar {

namespace {

using Identity = std::pair<quint64, quint64>;

Identity identityOf(const PhotoAsset& asset) { return {asset.device(), asset.inode()}; }

// Each asset's index by its file's identity; false when two assets are one file (hard links),
// which no list of moves could tell apart.
bool indexByIdentity(const QList<PhotoAsset>& assets, QHash<Identity, int>& index) {
    for (int i = 0; i < assets.size(); ++i) {
        if (index.contains(identityOf(assets[i]))) return false;
        index.insert(identityOf(assets[i]), i);
    }
    return true;
}

// Which of the values form a longest increasing run (not necessarily adjacent): those can stay
// where they are while all others move.
std::vector<bool> longestIncreasing(const QList<int>& values) {
    QList<int> tails;  // index into values of the smallest tail of each run length
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < values.size(); ++i) {
        // The values at tails ascend, which is what allows a binary search. For 2, 0, 1 the 0
        // replaces the 2 as the best run of one, then the 1 extends it, and walking back through
        // previous marks 0 and 1 as staying.
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&values](int index, int value) { return values[index] < value; });
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end()) tails.append(i);
        else *at = i;
    }
    std::vector<bool> stays(values.size(), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i]) stays[i] = true;
    return stays;
}

}  // namespace

std::optional<PhotoFetchResultChangeDetails> PhotoFetchResultChangeDetails::between(const PhotoFetchResult& before,
                                                                                   const PhotoFetchResult& after) {
    if (before.folder() == after.folder() && before.assets() == after.assets()) return std::nullopt;
    PhotoFetchResultChangeDetails details;
    details.before_ = before;
    details.after_ = after;
    // The folders are compared first, so diff() is not run across two folders.
    details.incremental_ = before.folder() == after.folder() && details.diff();
    if (!details.incremental_) {
        details.removed_.clear();
        details.inserted_.clear();
        details.changed_.clear();
        details.moves_.clear();
    }
    return details;
}

bool PhotoFetchResultChangeDetails::diff() {
    const QList<PhotoAsset>& old = before_.assets();
    const QList<PhotoAsset>& now = after_.assets();
    QHash<Identity, int> oldIndex;
    QHash<Identity, int> newIndex;
    if (!indexByIdentity(old, oldIndex) || !indexByIdentity(now, newIndex)) return false;
    QList<int> keptFrom;
    QList<int> keptTo;
    for (int i = 0; i < old.size(); ++i) {
        const auto found = newIndex.constFind(identityOf(old[i]));
        // A reused inode fails isSameAsset: the old file counts as removed here, and the same test
        // in the last loop counts the new one as inserted.
        if (found == newIndex.cend() || !old[i].isSameAsset(now[*found])) {
            removed_.append(i);
            continue;
        }
        keptFrom.append(i);
        keptTo.append(*found);
    }
    // keptFrom ascends by construction, so pairs whose keptTo also ascends kept their order. When
    // A, B, C becomes B, C, A, keptTo is 2, 0, 1 and only A moves, from 0 to 2.
    const std::vector<bool> stays = longestIncreasing(keptTo);
    for (int k = 0; k < keptTo.size(); ++k)
        if (!stays[k]) moves_.append({keptFrom[k], keptTo[k]});
    // A file renamed so that it sorts elsewhere can be both in moves_ and in changed_.
    for (int j = 0; j < now.size(); ++j) {
        const auto found = oldIndex.constFind(identityOf(now[j]));
        if (found == oldIndex.cend() || !old[*found].isSameAsset(now[j])) inserted_.append(j);
        else if (!(old[*found] == now[j])) changed_.append(j);
    }
    return true;
}

}  // namespace kuldar
