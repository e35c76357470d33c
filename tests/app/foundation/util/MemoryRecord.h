/*
 * Gives the helper tests records, query results and a store that live in memory, so no database is
 * needed. A record keeps its values, links and lists in three separate hashes keyed by property
 * name, and shares its schema with the empty records made from it. The store notes each delete
 * request and leaves the record itself untouched.
 */
#pragma once

#include "app/platform/store/Record.h"
#include "app/platform/store/RecordResults.h"
#include "app/platform/store/RecordStore.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace kuldar::test {

// A plain record of any schema, kept in memory: the record interface the object store
// implements, without a store.
class MemoryRecord : public Record {
public:
    explicit MemoryRecord(std::shared_ptr<const RecordSchema> schema) : schema_(std::move(schema)) {}

    const RecordSchema& objectSchema() const override { return *schema_; }
    RecordPtr makeUnmanaged() const override { return std::make_shared<MemoryRecord>(schema_); }
    // A property that was never set reads as an invalid QVariant, and likewise as a null link or
    // an empty list. Names aren't checked against the schema.
    QVariant value(const QString& property) const override { return values_.value(property); }
    // Each call is logged, even when it repeats a property or stores an equal value; links and
    // lists leave no trace in the log.
    void setValue(const QString& property, const QVariant& value) override {
        values_[property] = value;
        written.append(property);
    }
    RecordPtr link(const QString& property) const override { return links_.value(property); }
    void setLink(const QString& property, const RecordPtr& record) override { links_[property] = record; }
    QList<RecordPtr> list(const QString& property) const override { return lists_.value(property); }
    void appendToList(const QString& property, const RecordPtr& record) override { lists_[property].append(record); }

    QStringList written;  // the values set, in order

private:
    std::shared_ptr<const RecordSchema> schema_;
    QHash<QString, QVariant> values_;
    QHash<QString, RecordPtr> links_;
    QHash<QString, QList<RecordPtr>> lists_;
};

class MemoryResults : public RecordResults {
public:
    explicit MemoryResults(QList<RecordPtr> records) : records_(std::move(records)) {}
    qsizetype count() const override { return records_.size(); }
    RecordPtr at(qsizetype index) const override { return records_.at(index); }

private:
    QList<RecordPtr> records_;
};

// Records what it was asked to delete.
class RecordingStore : public RecordStore {
public:
    // A null is logged too, so a test can tell that the caller dropped it beforehand.
    void deleteObject(const RecordPtr& record) override { deleted.append(record); }
    QList<RecordPtr> deleted;
};

}  // namespace kuldar::test
