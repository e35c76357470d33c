#pragma once

#include "app/platform/store/Record.h"
#include "app/platform/store/StoreChangeLog.h"
#include "app/platform/store/StoreTable.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>

class QThread;

class QSqlQuery;

namespace kuldar {

class ObjectStore;
class SqliteConnection;
class SqliteTransaction;
class StoreRecord;
class StoreWriter;
struct RecordData;

// The inside of an open object store: its one connection, its classes, the identity map (one
// RecordData per stored row that some record object stands for) and the write transaction under
// way with what it changed. Everything runs on the thread that opened the store.
class StoreSession {
public:
    // A class and the rows of it that record objects stand for.
    struct Entry {
        explicit Entry(RecordClassPtr recordClass) : table(std::move(recordClass)) {}
        StoreTable table;
        QHash<qint64, std::weak_ptr<RecordData>> live;
        // The links and lists of any class that hold records of this one.
        QList<std::pair<Entry*, const RecordProperty*>> incoming;
    };

    StoreSession(ObjectStore& owner, std::unique_ptr<SqliteConnection> connection, const QList<RecordClassPtr>& classes);
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    ObjectStore* owner() const { return &owner_; }
    SqliteConnection& connection() { return *connection_; }
    // A use from another thread is a programming error that would race with the store's own
    // thread: it stops the program at once, in every build.
    void checkThread() const;

    void beginWrite();
    // Commits and answers what the transaction changed. A commit that fails is cancelled.
    StoreChangeLog commitWrite();
    void cancelWrite();
    bool inWriteTransaction() const { return transaction_ != nullptr; }
    // Throws Error (NotInWrite) outside a write transaction.
    void requireWrite(const char* what) const;
    // Moves with every change and every cancel: results read again when it has moved.
    quint64 generation() const { return generation_; }

    RecordPtr addOrUpdate(const RecordPtr& record);
    void deleteRecord(const RecordPtr& record);

    // Throws Error (UnknownClass) for a class the store was not opened with.
    Entry& entry(const QString& className);
    std::map<QString, Entry>& entries() { return entries_; }
    // The record object for a row, made (and the row read) when none is alive; none without row.
    RecordPtr resolve(Entry& entry, qint64 rowId);
    // The data alive for a row, or none.
    static std::shared_ptr<RecordData> liveData(const Entry& entry, qint64 rowId) { return entry.live.value(rowId).lock(); }
    // The data of the row a query (of the entry's select list) stands on: the data alive for the
    // row, else new data read from it and made the row's live data.
    std::shared_ptr<RecordData> adoptRow(Entry& entry, const QSqlQuery& row);
    RecordPtr recordForKey(Entry& entry, const QVariant& key);
    std::optional<qint64> rowIdForKey(Entry& entry, const QVariant& key);
    QVariant keyOf(Entry& entry, qint64 rowId);
    // The "_id"s a query finds, in its order.
    QList<qint64> rowIds(const QString& sql, const QVariantList& values = {});
    // The row of a record this store holds and has not deleted; throws Error (NotHeld) otherwise.
    qint64 heldRowId(const RecordPtr& record) const;

    // A held record's accessors (StoreRecord calls them).
    void setValue(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const QVariant& value);
    RecordPtr linked(RecordData& data, const RecordProperty& property);
    QList<RecordPtr> listed(RecordData& data, const RecordProperty& property);
    void setLink(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const RecordPtr& record);
    void appendToList(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const RecordPtr& record);
    void setList(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const QList<RecordPtr>& records);
    // A link or list element must be of the property's class; a list holds no null placeholder.
    static void checkClass(const RecordProperty& property, const RecordPtr& record, bool inList = false);

    // The transaction's bookkeeping, kept by the writer.
    StoreChangeLog& log() { return log_; }
    void noteCreated(const std::shared_ptr<RecordData>& data) { created_.append(data); }
    void noteDeleted(const std::shared_ptr<RecordData>& data) { deleted_.append(data); }
    void changed() { ++generation_; }
    static std::shared_ptr<RecordData>& dataOf(StoreRecord& record);

private:
    void reloadAfterCancel();
    bool reload(Entry& entry, RecordData& data);
    void prune();

    ObjectStore& owner_;
    QThread* thread_;
    std::unique_ptr<SqliteConnection> connection_;
    std::map<QString, Entry> entries_;
    std::unique_ptr<StoreWriter> writer_;
    std::unique_ptr<SqliteTransaction> transaction_;
    StoreChangeLog log_;
    QList<std::weak_ptr<RecordData>> created_;
    QList<std::weak_ptr<RecordData>> deleted_;
    quint64 generation_ = 0;
};

}  // namespace kuldar
