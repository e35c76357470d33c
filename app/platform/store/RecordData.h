#pragma once

#include "app/platform/store/Record.h"
#include "app/platform/store/RecordFields.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace kuldar {

class StoreRecord;
class StoreSession;

// What a record holds. A plain record has its own; a stored row has one, shared by every record
// object that stands for the row, so a change made through one is seen through all of them.
// A held row keeps its values as last read or written (the store is the only writer of its file)
// and its links and lists as row ids, the lists read on first use.
using RecordLinkIds = RecordFields<qint64>;
using RecordListIds = RecordFields<QList<qint64>>;

struct RecordData {
    bool held = false;
    StoreSession* session = nullptr;  // the store holding the row; none once that store is closed
    QString className;
    qint64 rowId = 0;
    bool invalidated = false;
    RecordFields<QVariant> values;
    // Plain records only.
    RecordFields<RecordPtr> links;
    RecordFields<QList<RecordPtr>> lists;
    // Held rows only.
    RecordLinkIds linkIds;
    RecordListIds listIds;
    // The record object queries answer for the row.
    std::weak_ptr<StoreRecord> canonical;
};

}  // namespace kuldar
