#pragma once

#include "app/platform/store/Record.h"

#include <QList>

#include <optional>

namespace kuldar {

class RecordResults;
class RecordStore;

// What the content client and the program and sensor stores do alike with the object store:
// delete while skipping null placeholders, turn query results into plain lists, and copy records
// into unmanaged twins.
class StoreHelpers {
public:
    // Deletes `record` from `store` unless it is the null placeholder. The caller is inside a
    // write transaction.
    static void deleteObjectWithNullProtect(RecordStore& store, const RecordPtr& record);
    // The same for each record in order; an absent or empty collection deletes nothing.
    static void deleteObjectsWithNullProtect(RecordStore& store, const std::optional<QList<RecordPtr>>& records);

    static QList<RecordPtr> arrayFromResults(const RecordResults& results);
    // Every record in order, except programs deleted here and waiting to be deleted on the service.
    static QList<RecordPtr> programsFromResults(const RecordResults& results);

    // A new unmanaged record of the same class with `record`'s properties merged in: its lists
    // hold the same records as the source's.
    static RecordPtr shallowCopy(const Record& record);
    // Copies `source`'s properties into `target`, in the schema's order: a list's records are
    // appended (the same records, not copies); anything else is set, except a primary key that
    // already prints the same.
    static void mergePropertiesFromObject(Record& target, const Record& source);
    // A new unmanaged record of the same class with every property copied, the primary key too,
    // and every linked and listed record copied the same way. A record that links back to one
    // being copied gets the copy of that one, so links that go round are copied once.
    static RecordPtr deepCopy(const Record& record);
};

}  // namespace kuldar
