/*
 * Gives access by name to a record's values, links and lists, whether it stands alone or belongs
 * to a store. Each accessor first checks the name and kind against the schema, then asks for the
 * session: with one, links, lists and changes go through it; without one, the record's own
 * RecordData is used. Data marked as held but without a live session belongs to a deleted record
 * or a closed store: its values can still be read, its links and lists are empty, and changes
 * raise an error.
 */
#include "app/platform/store/StoreRecord.h"

#include "app/platform/store/RecordData.h"
#include "app/platform/store/RecordValue.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreSession.h"

#include <algorithm>

namespace kuldar {

RecordClassPtr RecordClass::declare(RecordSchema schema) {
    // The factory receives the class as an argument and does not capture it; a captured pointer
    // would make the class own itself and never be freed.
    return declare(std::move(schema), [](const RecordClassPtr& recordClass) { return std::make_shared<StoreRecord>(recordClass); });
}

RecordClassPtr RecordClass::declare(RecordSchema schema, Factory make) {
    auto declared = std::make_shared<RecordClass>();
    declared->schema = std::move(schema);
    declared->make = std::move(make);
    return declared;
}

StoreRecord::StoreRecord(RecordClassPtr recordClass) : recordClass_(std::move(recordClass)), data_(std::make_shared<RecordData>()) {
    // Decoding sets most values: one allocation of the right size instead of a growing array.
    data_->values.reserve(std::count_if(recordClass_->schema.properties.cbegin(), recordClass_->schema.properties.cend(),
                                        [](const RecordProperty& property) { return property.kind == RecordPropertyKind::Value; }));
    // Only values have defaults here, normalized like those given to setValue(). A property
    // without one gets no entry and reads as an invalid QVariant.
    for (const RecordProperty& property : recordClass_->schema.properties)
        if (property.kind == RecordPropertyKind::Value && property.defaultValue.isValid())
            data_->values.insert(property.name, RecordValue::normalized(property, property.defaultValue));
}

StoreRecord::~StoreRecord() = default;

const RecordSchema& StoreRecord::objectSchema() const { return recordClass_->schema; }

// Uses the class's factory, so the new record has the type that the class was declared with, not
// necessarily StoreRecord.
RecordPtr StoreRecord::makeUnmanaged() const { return recordClass_->make(recordClass_); }

QVariant StoreRecord::value(const QString& name) const {
    property(name, RecordPropertyKind::Value);
    // Called for its thread check alone. The value comes from data_ in either case, so a deleted
    // record still answers with its last values.
    liveSession();
    return data_->values.value(name);
}

void StoreRecord::setValue(const QString& name, const QVariant& value) {
    const RecordProperty& declared = property(name, RecordPropertyKind::Value);
    // Done before the session is asked for, so stored and unmanaged records hold the value in the
    // same normalized form.
    const QVariant normalized = RecordValue::normalized(declared, value);
    if (StoreSession* session = writableSession())
        session->setValue(*data_, *recordClass_, declared, normalized);
    else
        data_->values.insert(name, normalized);
}

RecordPtr StoreRecord::link(const QString& name) const {
    const RecordProperty& declared = property(name, RecordPropertyKind::Link);
    if (StoreSession* session = liveSession()) return session->linked(*data_, declared);
    // Held data without a live session has no target to offer; links serves unmanaged records
    // only.
    if (data_->held) return nullptr;
    return data_->links.value(name);
}

void StoreRecord::setLink(const QString& name, const RecordPtr& record) {
    const RecordProperty& declared = property(name, RecordPropertyKind::Link);
    // The class is checked before the record's state, for unmanaged records as well, so a wrong
    // link does not wait until the record is stored to be noticed.
    StoreSession::checkClass(declared, record);
    if (StoreSession* session = writableSession())
        session->setLink(*data_, *recordClass_, declared, record);
    else
        data_->links.insert(name, record);
}

QList<RecordPtr> StoreRecord::list(const QString& name) const {
    const RecordProperty& declared = property(name, RecordPropertyKind::List);
    if (StoreSession* session = liveSession()) return session->listed(*data_, declared);
    // As with link(), a deleted record answers with nothing instead of the local lists.
    if (data_->held) return {};
    return data_->lists.value(name);
}

void StoreRecord::appendToList(const QString& name, const RecordPtr& record) {
    const RecordProperty& declared = property(name, RecordPropertyKind::List);
    StoreSession::checkClass(declared, record, true);
    if (StoreSession* session = writableSession())
        session->appendToList(*data_, *recordClass_, declared, record);
    else
        data_->lists[name].append(record);
}

void StoreRecord::setList(const QString& name, const QList<RecordPtr>& records) {
    const RecordProperty& declared = property(name, RecordPropertyKind::List);
    // All records are checked before the list is touched, so that a refused one leaves the old
    // list whole.
    for (const RecordPtr& record : records) StoreSession::checkClass(declared, record, true);
    if (StoreSession* session = writableSession())
        session->setList(*data_, *recordClass_, declared, records);
    else
        data_->lists.insert(name, records);
}

bool StoreRecord::isInvalidated() const {
    // The result is not needed; the call makes sure that the flag is read on the store's thread.
    liveSession();
    return data_->invalidated;
}

ObjectStore* StoreRecord::store() const {
    // Null for an unmanaged record, a deleted one and one whose store was closed.
    StoreSession* session = liveSession();
    return session ? session->owner() : nullptr;
}

// The kind must fit as well as the name: asking for a link through value() raises BadProperty. The
// reference points into the schema, which recordClass_ keeps alive.
const RecordProperty& StoreRecord::property(const QString& name, RecordPropertyKind kind) const {
    const RecordProperty* found = recordClass_->schema.property(name);
    if (!found || found->kind != kind)
        StoreError::raise(StoreErrorCode::BadProperty,
                          QStringLiteral("%1 has no %2 property %3")
                              .arg(recordClass_->schema.className,
                                   kind == RecordPropertyKind::Value  ? QStringLiteral("value")
                                   : kind == RecordPropertyKind::Link ? QStringLiteral("link")
                                                                      : QStringLiteral("list"),
                                   name));
    return *found;
}

StoreSession* StoreRecord::writableSession() const {
    StoreSession* session = liveSession();
    // A null session alone is no error, as unmanaged records have none and write to their own
    // data. Only data a store has held is refused, or the change would be kept locally and never
    // reach the file.
    if (!session && data_->held)
        StoreError::raise(StoreErrorCode::Invalidated, QStringLiteral("A deleted %1 cannot be changed").arg(objectSchema().className));
    return session;
}

StoreSession* StoreRecord::liveSession() const {
    // Unmanaged data belongs to no store, so no thread check applies to it.
    if (!data_->held) return nullptr;
    // A store that was closed leaves its records invalidated and without a session.
    if (data_->session) data_->session->checkThread();
    // The flag is read after the thread check, and a deleted record yields null even while its
    // session still exists.
    return data_->invalidated ? nullptr : data_->session;
}

}  // namespace kuldar
