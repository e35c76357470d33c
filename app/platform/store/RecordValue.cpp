/*
 * Converts plain values between three forms: as given, in the property's declared type, and as
 * SQLite keeps them. normalized() comes first and is the one that refuses a value; toSql() expects
 * its result, and fromSql() reverses it on reading. None passes through all three as an invalid
 * QVariant.
 */
#include "app/platform/store/RecordValue.h"

#include "app/platform/store/RecordSchema.h"
#include "app/platform/store/StoreError.h"

#include <QDateTime>
#include <QTimeZone>

namespace kuldar {

namespace {

// A QVariant made from a type alone is valid but null; it counts as none too, so it is kept as
// NULL and not as that type's default, such as 0.
bool isNone(const QVariant& value) { return !value.isValid() || value.isNull(); }

}  // namespace

QVariant RecordValue::normalized(const RecordProperty& property, const QVariant& value) {
    if (isNone(value)) return {};
    if (property.valueType == QMetaType::UnknownType || value.metaType().id() == property.valueType) return value;
    // convert() changes the QVariant in place, so it works on a copy and the error text can still
    // quote the original.
    QVariant converted = value;
    // A text that only starts with a number would convert to 0: a lost value, so refuse it.
    if (!converted.convert(QMetaType(property.valueType)) || isNone(converted))
        StoreError::raise(StoreErrorCode::BadValue, QStringLiteral("The property %1 cannot hold the value %2 (%3)")
                                                       .arg(property.name, value.toString(), QString::fromLatin1(value.typeName())));
    return converted;
}

QVariant RecordValue::toSql(const RecordProperty& property, const QVariant& value) {
    if (isNone(value)) return {};
    switch (property.valueType) {
    case QMetaType::Bool: return qlonglong(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        // An invalid date becomes NULL, not a misleading number; one second past the start of 1970
        // UTC becomes 1000.
        return date.isValid() ? QVariant(date.toMSecsSinceEpoch()) : QVariant();
    }
    default: return value;
    }
}

QVariant RecordValue::fromSql(const RecordProperty& property, const QVariant& stored) {
    if (isNone(stored)) return {};
    switch (property.valueType) {
    case QMetaType::UnknownType: return stored;
    case QMetaType::Bool: return stored.toLongLong() != 0;
    // The instant survives but the zone does not: a date set in local time comes back in UTC.
    case QMetaType::QDateTime: return QDateTime::fromMSecsSinceEpoch(stored.toLongLong(), QTimeZone::utc());
    default: {
        // A value kept in another type before a migration reads as none when it does not convert.
        QVariant converted = stored;
        return converted.convert(QMetaType(property.valueType)) ? converted : QVariant();
    }
    }
}

}  // namespace kuldar
