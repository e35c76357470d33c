/*
 * Deletes, lists and copies records of the object store by walking their schema's properties,
 * without knowing their classes; only the program filter looks at a class name. A shallow copy is
 * a merge into a fresh unmanaged record and shares the linked records with its source. A deep copy
 * recurses through links and lists instead, carrying a map of the copies still being filled so
 * that cycles end.
 */
#include "app/foundation/util/StoreHelpers.h"

#include "app/platform/store/RecordResults.h"
#include "app/platform/store/RecordStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

#include <QHash>

namespace kuldar {

namespace {

// A null record or one of another class is not a deleted program, so programsFromResults keeps it.
bool isDeletedProgram(const RecordPtr& record) {
    return record && record->objectSchema().className == programModelClassName &&
           record->value(databaseStatusProperty).toInt() == int(ProgramDatabaseStatus::Deleted);
}

// The copies of the records on the way down from the record deepCopy was asked for, by source.
using CopiesUnderWay = QHash<const Record*, RecordPtr>;

RecordPtr deepCopyOf(const Record& source, CopiesUnderWay& underWay) {
    RecordPtr copy = source.makeUnmanaged();
    // Entered before any property is read: a link back to this record must find its copy, or the
    // recursion would not end. With A linking to B and B back to A, B's copy gets the unfinished
    // copy of A, which is filled in by the time deepCopy returns.
    underWay.insert(&source, copy);
    auto copyOf = [&underWay](const RecordPtr& linked) -> RecordPtr {
        if (!linked) return nullptr;
        if (RecordPtr cycle = underWay.value(linked.get())) return cycle;
        return deepCopyOf(*linked, underWay);
    };
    for (const RecordProperty& property : source.objectSchema().properties) {
        switch (property.kind) {
        case RecordPropertyKind::List:
            // A null element is appended as null, so the copied list keeps the length and
            // positions of the source's.
            for (const RecordPtr& element : source.list(property.name)) copy->appendToList(property.name, copyOf(element));
            break;
        case RecordPropertyKind::Link: copy->setLink(property.name, copyOf(source.link(property.name))); break;
        case RecordPropertyKind::Value: copy->setValue(property.name, source.value(property.name)); break;
        }
    }
    // The map holds just the path from the first record down to this one. A record reached by two
    // separate paths is therefore copied twice: if A links to B and C, and both link to D, the
    // result has two copies of D.
    underWay.remove(&source);
    return copy;
}

}  // namespace

void StoreHelpers::deleteObjectWithNullProtect(RecordStore& store, const RecordPtr& record) {
    if (record) store.deleteObject(record);
}

void StoreHelpers::deleteObjectsWithNullProtect(RecordStore& store, const std::optional<QList<RecordPtr>>& records) {
    if (!records) return;
    for (const RecordPtr& record : *records) deleteObjectWithNullProtect(store, record);
}

QList<RecordPtr> StoreHelpers::arrayFromResults(const RecordResults& results) {
    QList<RecordPtr> records;
    records.reserve(results.count());
    for (qsizetype index = 0; index < results.count(); ++index) records.append(results.at(index));
    return records;
}

QList<RecordPtr> StoreHelpers::programsFromResults(const RecordResults& results) {
    QList<RecordPtr> records;
    for (qsizetype index = 0; index < results.count(); ++index) {
        RecordPtr record = results.at(index);
        if (!isDeletedProgram(record)) records.append(std::move(record));
    }
    return records;
}

RecordPtr StoreHelpers::shallowCopy(const Record& record) {
    RecordPtr copy = record.makeUnmanaged();
    mergePropertiesFromObject(*copy, record);
    return copy;
}

void StoreHelpers::mergePropertiesFromObject(Record& target, const Record& source) {
    // The target's schema decides which names are read from the source, so the source must have
    // the same properties.
    for (const RecordProperty& property : target.objectSchema().properties) {
        switch (property.kind) {
        case RecordPropertyKind::List:
            // Elements the target already holds stay: merging a list of x and y into a list
            // holding x gives x, x, y.
            for (const RecordPtr& element : source.list(property.name)) target.appendToList(property.name, element);
            break;
        case RecordPropertyKind::Link: target.setLink(property.name, source.link(property.name)); break;
        case RecordPropertyKind::Value: {
            const QVariant value = source.value(property.name);
            if (property.isPrimaryKey && value.toString() == target.value(property.name).toString()) break;
            target.setValue(property.name, value);
            break;
        }
        }
    }
}

RecordPtr StoreHelpers::deepCopy(const Record& record) {
    CopiesUnderWay underWay;
    return deepCopyOf(record, underWay);
}

}  // namespace kuldar
