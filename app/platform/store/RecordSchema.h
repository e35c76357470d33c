#pragma once

#include <QList>
#include <QString>

namespace kuldar {

// What a property of a stored record holds: a plain value (text, number, date, data), a link to
// one other record (or none), or an ordered list of records.
enum class RecordPropertyKind { Value, Link, List };

struct RecordProperty {
    QString name;
    RecordPropertyKind kind = RecordPropertyKind::Value;
    bool isPrimaryKey = false;
};

// A record class as the object store sees it: its name and its properties in their fixed order.
// At most one property is the primary key, always a plain value.
struct RecordSchema {
    QString className;
    QList<RecordProperty> properties;

    const RecordProperty* property(const QString& name) const {
        for (const RecordProperty& candidate : properties)
            if (candidate.name == name) return &candidate;
        return nullptr;
    }
    const RecordProperty* primaryKey() const {
        for (const RecordProperty& candidate : properties)
            if (candidate.isPrimaryKey) return &candidate;
        return nullptr;
    }
};

}  // namespace kuldar
