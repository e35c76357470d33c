#pragma once

#include "app/content/records/ProgramModel.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kuldar {

class ObjectStore;

// One unfiltered listing of the user's programs, page after page from the first: what its pages
// listed so far, and which programs the store held in step with the service (0) when it began.
// Only the whole listing tells what the service no longer has: once its last page has come, the
// programs of the second set that it left out are removed with their files. A program changed
// here, or stored after the listing began (an upload meanwhile), is never among them; nor is the
// tutorial. Main thread, inside the page's write transaction.
class UserProgramsListing {
public:
    // Takes the page that starts the listing (the first) or continues it (the page at
    // `expectedNext()`): its programs are listed; a page without a next address ends the listing.
    void takePage(ObjectStore& store, const QList<ProgramModelPtr>& listed, const std::optional<QString>& next);

    // The address of the page that continues it; empty once complete.
    const QString& expectedNext() const { return expectedNext_; }

private:
    void removeUnlisted(ObjectStore& store) const;

    bool begun_ = false;
    bool complete_ = false;
    QString expectedNext_;
    QSet<QString> inStepAtStart_;
    QSet<QString> listed_;
};

}  // namespace kuldar
