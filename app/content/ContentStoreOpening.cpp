/*
 * Opens the content store and turns a failed opening into an outcome the caller can act on.
 * tryOpen makes the folder, moves an old store in and opens; for a damaged store or a failed
 * migration it passes its Result to keepAsideAndStartAnew, which tries once more on a free path.
 * tryOpenAtStartUp also tests the write lock and parks the open store in one process-wide slot,
 * which takeHeld empties.
 */
#include "app/content/ContentStoreOpening.h"

#include "app/content/ContentSchema.h"
#include "app/content/ContentStoreFile.h"
#include "app/platform/Error.h"
#include "app/platform/PrivateFiles.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreConfiguration.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreFiles.h"
#include "app/platform/store/StoreOpenFailure.h"

#include <QFile>
#include <QFileInfo>

namespace kuldar {

namespace {

std::unique_ptr<ObjectStore>& heldStore() {
    static std::unique_ptr<ObjectStore> held;
    return held;
}

// An error from another domain has a code that means nothing here, so it counts as CannotOpen,
// which never moves the file aside.
StoreErrorCode codeOf(const Error& error) {
    return error.domain() == StoreError::domain ? StoreErrorCode(error.code()) : StoreErrorCode::CannotOpen;
}

// A damaged file, or one whose data the migration could not take (rolled back, so whole).
bool shouldKeepAside(StoreErrorCode code) { return code == StoreErrorCode::Corrupt || code == StoreErrorCode::MigrationFailed; }

}  // namespace

ContentStoreOpening::Result ContentStoreOpening::tryOpen(const ContentStoreFile& file, const QDateTime& now) {
    Result result;
    result.outcome.path = file.path();
    // The data folder may not exist yet on a first start.
    PrivateFiles::makeFolder(QFileInfo(file.path()).absolutePath());
    // Must come before the opening: once a file exists at the new path, the old store is no longer
    // moved in.
    moveOldStoreIn(file);
    try {
        result.store = ObjectStore::open(ContentSchema::configuration(file.path()));
        return result;
    } catch (const Error& error) {
        result.outcome.failure = codeOf(error);
        result.outcome.detail = error.message();
    }
    if (shouldKeepAside(*result.outcome.failure)) keepAsideAndStartAnew(file, now, result);
    return result;
}

StoreOpenOutcome ContentStoreOpening::tryOpenAtStartUp(const ContentStoreFile& file, const QDateTime& now) {
    Result result = tryOpen(file, now);
    if (!result.store) return result.outcome;
    try {
        // On failure the local result goes out of scope with the store still in it, so the store
        // is closed before the next try.
        result.store->checkWriteLockFree();
    } catch (const Error& error) {
        result.outcome.failure = StoreOpenFailure::classify(error, file.path());
        result.outcome.detail = error.message();
        return result.outcome;
    }
    hold(std::move(result.store));
    return result.outcome;
}

void ContentStoreOpening::moveOldStoreIn(const ContentStoreFile& file) {
    const QString old = file.oldPath();
    if (!QFile::exists(old) || QFile::exists(file.path())) return;
    if (!StoreFiles::isObjectStore(old, ContentSchema::storedClassNames())) return;
    StoreFiles::moveStore(old, file.path());
}

void ContentStoreOpening::keepAsideAndStartAnew(const ContentStoreFile& file, const QDateTime& now, Result& result) {
    // Without a new name the first failure stays in the outcome and nothing is opened.
    const std::optional<QString> aside = StoreFiles::moveAside(file.path(), now);
    if (!aside) {
        qWarning("The program store cannot be used and cannot be moved aside, so it is left as it is: %s",
                 qUtf8Printable(result.outcome.detail));
        return;
    }
    qWarning("The program store could not be used and was kept as %s; a new one was started. %s", qUtf8Printable(*aside),
             qUtf8Printable(result.outcome.detail));
    result.outcome.movedAsideTo = *aside;
    try {
        result.store = ObjectStore::open(ContentSchema::configuration(file.path()));
        // Success clears only the failure; detail keeps the message of the first one, beside
        // movedAsideTo.
        result.outcome.failure.reset();
    } catch (const Error& error) {
        result.outcome.failure = codeOf(error);
        result.outcome.detail = error.message();
    }
}

void ContentStoreOpening::hold(std::unique_ptr<ObjectStore> store) { heldStore() = std::move(store); }

std::unique_ptr<ObjectStore> ContentStoreOpening::takeHeld(const QString& path) {
    std::unique_ptr<ObjectStore>& held = heldStore();
    // A different path leaves the store in the slot, for a later call or for releaseHeld().
    if (!held || held->configuration().path != path) return nullptr;
    return std::move(held);
}

void ContentStoreOpening::releaseHeld() { heldStore().reset(); }

}  // namespace kuldar
