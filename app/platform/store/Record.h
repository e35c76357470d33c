#pragma once

#include "app/platform/store/RecordSchema.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace kuldar {

class Record;
// Records are shared: a list holds the same records its source holds. A null RecordPtr is the
// null placeholder, the "no record" that collections of records may hold.
using RecordPtr = std::shared_ptr<Record>;

// One record of the object store, held by a store (managed) or plain (unmanaged: made by the
// program and not stored yet). Properties are reached by name, by the accessor of their kind in
// objectSchema(); asking for a property by the accessor of another kind is a programming error.
// A managed record may be changed only inside a write transaction of its store, and its primary
// key never.
class Record {
public:
    virtual ~Record() = default;

    virtual const RecordSchema& objectSchema() const = 0;
    // A new unmanaged record of the same class with every property at its default.
    virtual RecordPtr makeUnmanaged() const = 0;

    virtual QVariant value(const QString& property) const = 0;
    virtual void setValue(const QString& property, const QVariant& value) = 0;

    // The linked record, or none.
    virtual RecordPtr link(const QString& property) const = 0;
    virtual void setLink(const QString& property, const RecordPtr& record) = 0;

    virtual QList<RecordPtr> list(const QString& property) const = 0;
    virtual void appendToList(const QString& property, const RecordPtr& record) = 0;

    // True once the record was deleted from the store that held it: it is never written again.
    virtual bool isInvalidated() const { return false; }
};

}  // namespace kuldar
