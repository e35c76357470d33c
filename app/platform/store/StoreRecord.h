#pragma once

#include "app/platform/store/Record.h"
#include "app/platform/store/RecordClass.h"

#include <memory>

namespace kuldar {

class ObjectStore;
class StoreSession;
struct RecordData;

// A record of the object store: plain (made by the program, not stored yet) or held by a store,
// which keeps one record object per stored row. Adding a plain record to a store makes that
// record held (ObjectStore::addOrUpdate).
//
// A held record is used on the store's thread only, and changed only inside a write transaction
// of its store: a change is written at once, so queries in the same transaction see it. Its
// primary key never changes. Once deleted it reports isInvalidated(), answers the values it
// last had (and no links or list records), and refuses every change.
//
// Asking for a property the class lacks, or by the accessor of another kind, throws Error
// (BadProperty); so does a link or list record of another class than the property's.
class StoreRecord : public Record {
public:
    explicit StoreRecord(RecordClassPtr recordClass);
    ~StoreRecord() override;
    StoreRecord(const StoreRecord&) = delete;
    StoreRecord& operator=(const StoreRecord&) = delete;

    const RecordClassPtr& recordClass() const { return recordClass_; }
    const RecordSchema& objectSchema() const override;
    RecordPtr makeUnmanaged() const override;

    QVariant value(const QString& property) const override;
    void setValue(const QString& property, const QVariant& value) override;
    RecordPtr link(const QString& property) const override;
    void setLink(const QString& property, const RecordPtr& record) override;
    QList<RecordPtr> list(const QString& property) const override;
    void appendToList(const QString& property, const RecordPtr& record) override;
    // Replaces the list's records; an empty list empties it.
    void setList(const QString& property, const QList<RecordPtr>& records);

    bool isInvalidated() const override;
    // The store holding the record; none for a plain or deleted record.
    ObjectStore* store() const;

private:
    friend class StoreSession;

    const RecordProperty& property(const QString& name, RecordPropertyKind kind) const;
    // The session of a held record that was not deleted; none for a plain record.
    StoreSession* liveSession() const;
    // The same for a change: a deleted record throws Error (Invalidated).
    StoreSession* writableSession() const;

    RecordClassPtr recordClass_;
    std::shared_ptr<RecordData> data_;
};

using StoreRecordPtr = std::shared_ptr<StoreRecord>;

}  // namespace kuldar
