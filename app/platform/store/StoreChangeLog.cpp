/*
 * Folds a transaction's inserts, changes and deletes into one entry per class and row number, then
 * sorts the entries into lists of keys. Each call may depend on the state an earlier one left, so
 * calls must come in the order the writes happened.
 */
#include "app/platform/store/StoreChangeLog.h"

#include <algorithm>

namespace kuldar {

void StoreChangeLog::inserted(const QString& className, qint64 rowId, const QVariant& key) {
    classes_[className].insert(rowId, Row{State::Inserted, key, {}});
}

void StoreChangeLog::modified(const QString& className, qint64 rowId, const QVariant& key, const QString& property) {
    ClassRows& rows = classes_[className];
    auto found = rows.find(rowId);
    // The first change makes the entry and later ones add to its set: changing `a`, `b` and `a`
    // again leaves two names.
    if (found == rows.end()) found = rows.insert(rowId, Row{State::Modified, key, {}});
    if (found->state == State::Modified) found->properties.insert(property);
}

void StoreChangeLog::deleted(const QString& className, qint64 rowId, const QVariant& key) {
    ClassRows& rows = classes_[className];
    const auto found = rows.constFind(rowId);
    if (found != rows.cend() && found->state == State::Inserted) {
        rows.remove(rowId);
        // An emptied class goes too, or isEmpty() and touches() would still report a change.
        if (rows.isEmpty()) classes_.remove(className);
        return;
    }
    rows.insert(rowId, Row{State::Deleted, key, {}});
}

StoreChanges StoreChangeLog::changes() const {
    StoreChanges changes;
    for (auto byClass = classes_.cbegin(); byClass != classes_.cend(); ++byClass) {
        QList<qint64> rowIds = byClass->keys();
        // QHash gives its keys in no fixed order; sorting makes the lists follow row numbers.
        std::sort(rowIds.begin(), rowIds.end());
        ClassChanges& out = changes.classes[byClass.key()];
        for (qint64 rowId : rowIds) {
            const Row& row = byClass->value(rowId);
            switch (row.state) {
            case State::Inserted: out.inserted.append(row.key); break;
            case State::Modified: out.modified.append(row.key); break;
            case State::Deleted: out.deleted.append(row.key); break;
            }
        }
    }
    return changes;
}

}  // namespace kuldar

