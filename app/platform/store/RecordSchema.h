#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kuldar {

// What a property of a stored record holds: a plain value (text, number, date, data), a link to
// one other record (or none), or an ordered list of records.
enum class RecordPropertyKind { Value, Link, List };

struct RecordProperty {
    QString name;
    RecordPropertyKind kind = RecordPropertyKind::Value;
    bool isPrimaryKey = false;
    // The class a link or a list holds records of (the object store needs it; a plain record
    // does not check it).
    QString objectClassName = {};
    // What a plain value is kept as: a value set in another type is converted, and one that
    // cannot be is refused. UnknownType keeps whatever it is given. A value of none (an invalid
    // or null QVariant) is kept as none whatever the type.
    QMetaType::Type valueType = QMetaType::UnknownType;
    // What a new plain record holds; none when left out.
    QVariant defaultValue = {};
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
