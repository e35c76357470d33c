#pragma once

#include "app/platform/store/Record.h"

#include <QHash>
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
struct RecordData {
    bool held = false;
    StoreSession* session = nullptr;  // the store holding the row; none once that store is closed
    QString className;
    qint64 rowId = 0;
    bool invalidated = false;
    QHash<QString, QVariant> values;
    // Plain records only.
    QHash<QString, RecordPtr> links;
    QHash<QString, QList<RecordPtr>> lists;
    // Held rows only.
    QHash<QString, qint64> linkIds;
    QHash<QString, QList<qint64>> listIds;
    // The record object queries answer for the row.
    std::weak_ptr<StoreRecord> canonical;
};

}  // namespace kuldar
