#pragma once

#include "app/platform/store/NotificationToken.h"
#include "app/platform/store/ObjectChange.h"
#include "app/platform/store/RecordStore.h"
#include "app/platform/store/StoreChanges.h"
#include "app/platform/store/StoreConfiguration.h"
#include "app/platform/store/StoreResults.h"

#include <QObject>

#include <functional>
#include <memory>

namespace kuldar {

class Error;
class StoreNotifier;
class StoreSession;

// The object store: records of the configured classes kept in one SQLite file (see StoreTable
// for how), one record object per stored row, write transactions, queries, live results and
// migrations. Everything runs on the thread that opened it (the main thread): a use from another
// thread stops the program.
//
//   auto store = ObjectStore::open({path, 3, {ProgramModel::storedClass(), ...}, steps});
//   store->write([&] { store->addOrUpdate(program); });
//   StoreResults changed = store->objects("ProgramModel", "databaseStatus == %@", {1}).sorted({{"title"}});
//
// Records are changed only inside a write transaction; a change made outside one, or a write
// transaction begun inside another, throws Error. After each commit that changed anything,
// didCommit() is emitted and then live results and observed records hear of it.
class ObjectStore : public QObject, public RecordStore {
    Q_OBJECT

public:
    // Opens (or creates) the file and migrates it; throws Error (domain "ObjectStore") when it
    // cannot, leaving the file as it was. The owner decides what follows.
    static std::unique_ptr<ObjectStore> open(const StoreConfiguration& configuration);
    ~ObjectStore() override;

    const StoreConfiguration& configuration() const { return configuration_; }

    // The store the application's records live in, set by its owner; none until then.
    static ObjectStore* defaultStore();
    static void setDefaultStore(ObjectStore* store);

    // Runs `block` in a write transaction and commits it; when the block throws, the
    // transaction is cancelled and the exception goes on.
    void write(const std::function<void()>& block);
    void beginWrite();
    void commitWrite();
    // Undoes the transaction: nothing of it reaches the file, held records read the stored values
    // again, records deleted in it are back and records added in it are invalidated.
    void cancelWrite();
    bool inWriteTransaction() const;
    // Throws the store's busy error (SQLite's) while another program writes the file; takes and
    // gives back the write lock at once otherwise. Outside a write transaction.
    void checkWriteLockFree();

    // Writes a plain record (and the plain records it links and lists), inserting it or updating
    // the stored record with its primary key, and answers it, now held. A class without primary
    // key always gets a new record.
    RecordPtr addOrUpdate(const RecordPtr& record);
    // Deletes a held record; links to it read none, lists drop it, and the records it links to
    // stay. A record already deleted is left alone.
    void deleteObject(const RecordPtr& record) override;

    StoreResults objects(const QString& className) const;
    StoreResults objects(const QString& className, const QString& predicate, const QVariantList& arguments = {}) const;
    // The record with this primary key, or none.
    RecordPtr objectForPrimaryKey(const QString& className, const QVariant& key) const;
    template <class T>
    std::shared_ptr<T> objectForPrimaryKey(const QVariant& key) const {
        return std::dynamic_pointer_cast<T>(objectForPrimaryKey(T::storedClass()->schema.className, key));
    }

    // Tells `observer` after each commit that changed or deleted the held record; the token ends it.
    NotificationToken observe(const RecordPtr& record, std::function<void(const ObjectChange& change)> observer);

    // For StoreResults and the records: the store's inside.
    StoreSession& session() const { return *session_; }
    NotificationToken observeResults(const StoreResults& results, StoreResults::Observer observer);

signals:
    // After each commit that changed anything, on the store's thread, before live results.
    void didCommit(const StoreChanges& changes);

private:
    explicit ObjectStore(StoreConfiguration configuration);
    void noteWriteFailure(const Error& error) const;

    StoreConfiguration configuration_;
    std::unique_ptr<StoreSession> session_;
    std::unique_ptr<StoreNotifier> notifier_;
};

}  // namespace kuldar
