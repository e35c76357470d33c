/*
 * Joins a StoreSession, which holds the connection and the write transaction, to a StoreNotifier,
 * which carries committed changes to observers. write() wraps a block in beginWrite() and
 * commitWrite(); the change log the session returns from a commit goes to the notifier with a
 * callback that emits didCommit(). Reads either describe a query for StoreResults or ask the
 * session for one record. The default store is one pointer shared by the whole process, and it
 * does not own the store.
 */
#include "app/platform/store/ObjectStore.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreNotifier.h"
#include "app/platform/store/StoreOpener.h"
#include "app/platform/store/StoreSession.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/platform/StringTable.h"
#include "app/platform/Error.h"

namespace kuldar {

namespace {

ObjectStore*& defaultSlot() {
    static ObjectStore* store = nullptr;
    return store;
}

}  // namespace

std::unique_ptr<ObjectStore> ObjectStore::open(const StoreConfiguration& configuration) {
    return std::unique_ptr<ObjectStore>(new ObjectStore(configuration));
}

ObjectStore::ObjectStore(StoreConfiguration configuration)
    : configuration_(std::move(configuration)), notifier_(std::make_unique<StoreNotifier>()) {
    // Made last, so configuration_ and notifier_ already exist when the session receives this
    // store. If opening throws, no store comes into being and the destructor does not run.
    session_ = std::make_unique<StoreSession>(*this, StoreOpener::open(configuration_), configuration_.classes);
}

ObjectStore::~ObjectStore() {
    // Destroying a store that is not the default leaves the default in place.
    if (defaultSlot() == this) defaultSlot() = nullptr;
    notifier_.reset();
    session_.reset();
}

ObjectStore* ObjectStore::defaultStore() { return defaultSlot(); }

void ObjectStore::setDefaultStore(ObjectStore* store) { defaultSlot() = store; }

void ObjectStore::write(const std::function<void()>& block) {
    try {
        // Has its own try because a failed begin leaves nothing of this call to cancel: when a
        // transaction is already open, cancelling here would undo the outer one.
        beginWrite();
    } catch (const Error& error) {
        noteWriteFailure(error);
        throw;
    }
    try {
        block();
        commitWrite();
    } catch (const Error& error) {
        // The block may have ended the transaction itself before throwing, so it is cancelled only
        // if still open.
        if (inWriteTransaction()) cancelWrite();
        noteWriteFailure(error);
        throw;
    } catch (...) {
        if (inWriteTransaction()) cancelWrite();
        throw;
    }
    // Reached only once the block and the commit both went through. Callers pairing beginWrite()
    // and commitWrite() themselves report neither success nor failure here.
    StoreWriteFailures::noteSuccess(configuration_.path);
}

// A full or read-only disk is the user's to hear of; the transaction is undone by then. Such a
// failure is thrown on marked with what the user was told, for the screen whose action it was to
// say the rest; any other returns for the caller to throw as it is.
void ObjectStore::noteWriteFailure(const Error& error) const {
    const Error told = StoreWriteFailures::noteFailure(
        error, configuration_.path, localized(QStringLiteral("The last change was not saved; what was saved before is kept.")));
    if (StoreWriteFailures::markedCause(told)) throw told;
}

void ObjectStore::beginWrite() { session_->beginWrite(); }

void ObjectStore::commitWrite() {
    StoreChangeLog log = session_->commitWrite();
    if (log.isEmpty()) return;
    // The log is moved into the notifier, so the signal takes its changes from the log handed back
    // to the callback.
    notifier_->deliver(std::move(log), [this](const StoreChangeLog& committed) { emit didCommit(committed.changes()); });
}

void ObjectStore::cancelWrite() { session_->cancelWrite(); }

void ObjectStore::checkWriteLockFree() {
    session_->checkThread();
    session_->connection().checkWriteLockFree();
}

bool ObjectStore::inWriteTransaction() const {
    session_->checkThread();
    return session_->inWriteTransaction();
}

RecordPtr ObjectStore::addOrUpdate(const RecordPtr& record) { return session_->addOrUpdate(record); }

void ObjectStore::deleteObject(const RecordPtr& record) { session_->deleteRecord(record); }

StoreResults ObjectStore::objects(const QString& className) const {
    session_->checkThread();
    session_->entry(className);
    auto query = std::make_shared<StoreResults::Query>();
    query->store = const_cast<ObjectStore*>(this);
    query->className = className;
    return StoreResults(std::move(query));
}

StoreResults ObjectStore::objects(const QString& className, const QString& predicate, const QVariantList& arguments) const {
    return objects(className).where(predicate, arguments);
}

RecordPtr ObjectStore::objectForPrimaryKey(const QString& className, const QVariant& key) const {
    session_->checkThread();
    return session_->recordForKey(session_->entry(className), key);
}

NotificationToken ObjectStore::observe(const RecordPtr& record, std::function<void(const ObjectChange& change)> observer) {
    // The subscription is keyed by class name and row id, not by this record object.
    const qint64 rowId = session_->heldRowId(record);
    return notifier_->observe(record->objectSchema().className, rowId, std::move(observer));
}

NotificationToken ObjectStore::observeResults(const StoreResults& results, StoreResults::Observer observer) {
    session_->checkThread();
    return notifier_->observe(results, std::move(observer));
}

}  // namespace kuldar
