#pragma once

#include "app/platform/store/Record.h"
#include "app/platform/store/RecordData.h"
#include "app/platform/store/StoreSession.h"

#include <QHash>

namespace kuldar {

class StoreRecord;

// The writes of a write transaction: each goes to the file at once (so queries in the same
// transaction see it), into the held rows' data and into the transaction's change log.
class StoreWriter {
public:
    explicit StoreWriter(StoreSession& session) : session_(session) {}

    // Writes a plain record, and the plain records it links and lists, inserting each or
    // updating the row with its primary key; the records become held. A held record of this
    // store is answered as it is.
    RecordPtr addOrUpdate(const RecordPtr& record);
    // Deletes the row; links to it read none afterwards and lists drop it. Linked records stay.
    void remove(const RecordPtr& record);

    void setValue(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QVariant& value);
    void setLink(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const RecordPtr& record);
    void appendToList(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const RecordPtr& record);
    void setList(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QList<RecordPtr>& records);

private:
    // The plain records written so far by one addOrUpdate, by record object, with their rows; a
    // record met again (a cycle, or one listed twice) is written once.
    struct Adoption {
        QHash<const StoreRecord*, qint64> rows;
        QList<RecordPtr> keep;
    };

    qint64 adopt(const RecordPtr& record, Adoption& adoption);
    // Writes one column of a held row (a value, or a link's row) and notes the change.
    void writeColumn(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QVariant& stored);
    void noteChange(const RecordData& data, StoreSession::Entry& entry, const RecordProperty& property);
    qint64 writeValues(StoreSession::Entry& entry, const RecordData& data, bool& inserted);
    void becomeHeld(const std::shared_ptr<StoreRecord>& record, StoreSession::Entry& entry, qint64 rowId, bool inserted,
                    RecordLinkIds linkIds, RecordListIds listIds);
    // The row of a record to link or list: a held one's own, a plain one's after writing it.
    qint64 targetRow(const RecordPtr& record);
    void writeList(StoreSession::Entry& entry, qint64 owner, const RecordProperty& property, const QList<qint64>& targets);
    void detachIncoming(StoreSession::Entry& entry, qint64 rowId);

    StoreSession& session_;
};

}  // namespace kuldar
