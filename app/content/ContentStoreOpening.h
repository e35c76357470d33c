#pragma once

#include "app/platform/store/StoreOpenOutcome.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace kuldar {

class ContentStoreFile;
class ObjectStore;

// One try at opening the user's content store (ContentStoreFile's place, with an earlier
// version's store moved in first). The start-up tries again while the store is busy and tells
// the user what else stands in its way; ContentStoreFile::open() takes what one try gives.
//
// Only a store SQLite calls damaged is moved aside (kept beside under its time-stamped name,
// never deleted) and a new one started. So is a store whose data this version's migration cannot
// take: the migration was rolled back, so the file is kept whole, and left in place it would stop
// every start. A busy, read-only, full, forbidden or newer-version store is left as it is.
// Main thread only.
class ContentStoreOpening {
public:
    struct Result {
        StoreOpenOutcome outcome;
        // Open and migrated; none when the outcome says why not.
        std::unique_ptr<ObjectStore> store;
    };
    static Result tryOpen(const ContentStoreFile& file, const QDateTime& now);
    // The start-up's try: tryOpen, and while another program writes the store it counts as busy
    // (so the start waits for it rather than failing to write in it); an open store is held.
    static StoreOpenOutcome tryOpenAtStartUp(const ContentStoreFile& file, const QDateTime& now);

    // The start-up's open store waits here for the content manager, which opens the same path;
    // whatever is left is closed by releaseHeld() before the application ends.
    static void hold(std::unique_ptr<ObjectStore> store);
    static std::unique_ptr<ObjectStore> takeHeld(const QString& path);
    static void releaseHeld();

private:
    static void moveOldStoreIn(const ContentStoreFile& file);
    static void keepAsideAndStartAnew(const ContentStoreFile& file, const QDateTime& now, Result& result);
};

}  // namespace kuldar
