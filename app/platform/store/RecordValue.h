#pragma once

#include <QVariant>

namespace kuldar {

struct RecordProperty;

// How a plain value of a record is kept: in the property's type in memory, and as one of
// SQLite's own kinds in the file (whole numbers, dates as milliseconds since 1970 in UTC, and
// truth values as integers, so that sorting and comparing in SQL agree with the values).
// A value of none is an invalid QVariant, NULL in the file.
namespace RecordValue {

// The value in the property's type. Throws Error (BadValue) when it cannot be converted.
QVariant normalized(const RecordProperty& property, const QVariant& value);
// What SQLite is given for a normalized value.
QVariant toSql(const RecordProperty& property, const QVariant& value);
// The value SQLite gave back, in the property's type.
QVariant fromSql(const RecordProperty& property, const QVariant& stored);

}  // namespace RecordValue

}  // namespace kuldar
