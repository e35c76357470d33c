#pragma once

#include "app/platform/store/RecordSchema.h"

// The kinds of stored fields the content records declare, with the defaults every record of
// these classes starts with: texts, dates and links none, numbers 0, booleans NO.
namespace kuldar::RecordFields {

inline RecordProperty key(const QString& name, QMetaType::Type type = QMetaType::QString) {
    return {name, RecordPropertyKind::Value, true, {}, type};
}
inline RecordProperty text(const QString& name) { return {name, RecordPropertyKind::Value, false, {}, QMetaType::QString}; }
inline RecordProperty integer(const QString& name) {
    return {name, RecordPropertyKind::Value, false, {}, QMetaType::LongLong, qlonglong(0)};
}
// A whole number that may be none.
inline RecordProperty optionalInteger(const QString& name) {
    return {name, RecordPropertyKind::Value, false, {}, QMetaType::LongLong};
}
inline RecordProperty boolean(const QString& name) {
    return {name, RecordPropertyKind::Value, false, {}, QMetaType::Bool, false};
}
inline RecordProperty date(const QString& name) { return {name, RecordPropertyKind::Value, false, {}, QMetaType::QDateTime}; }
inline RecordProperty linkField(const QString& name, const QString& className) {
    return {name, RecordPropertyKind::Link, false, className};
}
inline RecordProperty listField(const QString& name, const QString& className) {
    return {name, RecordPropertyKind::List, false, className};
}

}  // namespace kuldar::RecordFields
