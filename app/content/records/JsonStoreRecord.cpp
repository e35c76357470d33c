/*
 * Routes the JSON mapper's properties to one of two places: the record's stored fields when the
 * schema declares the name with the matching kind, or the in-memory maps otherwise. Setters and
 * getters make the same choice through stored(), so a value is read back from where it was put.
 */
#include "app/content/records/JsonStoreRecord.h"

namespace kuldar {

namespace {

// The kind must match as well as the name: a link asked for as a Value gives null, and the caller
// goes on to its next case.
const RecordProperty* stored(const RecordSchema& schema, const QString& name, RecordPropertyKind kind) {
    const RecordProperty* property = schema.property(name);
    return property && property->kind == kind ? property : nullptr;
}

}  // namespace

void JsonStoreRecord::setJsonValue(const QString& property, const QVariant& value) {
    if (stored(objectSchema(), property, RecordPropertyKind::Value))
        setValue(property, value);
    else if (value.isValid() && !value.isNull())
        memoryValues_.insert(property, value);
    else
        memoryValues_.remove(property);
}

QVariant JsonStoreRecord::jsonValue(const QString& property) const {
    if (stored(objectSchema(), property, RecordPropertyKind::Value)) return value(property);
    return memoryValues_.value(property);
}

void JsonStoreRecord::setJsonObjects(const QString& property, const QList<JsonModelPtr>& objects) {
    QList<RecordPtr> records;
    // Objects that are not records drop out here and never reach a link or list; the memory branch
    // below keeps the unfiltered objects instead.
    for (const JsonModelPtr& object : objects)
        if (auto record = std::dynamic_pointer_cast<Record>(object)) records.append(record);
    // A link holds one record, so the first is taken; for an empty list value(0) is a null
    // pointer.
    if (stored(objectSchema(), property, RecordPropertyKind::Link))
        setLink(property, records.value(0));
    else if (stored(objectSchema(), property, RecordPropertyKind::List))
        setList(property, records);
    else if (objects.isEmpty())
        memoryObjects_.remove(property);
    else
        memoryObjects_.insert(property, objects);
}

QList<JsonModelPtr> JsonStoreRecord::jsonObjects(const QString& property) const {
    QList<RecordPtr> records;
    if (stored(objectSchema(), property, RecordPropertyKind::Link)) {
        if (RecordPtr linked = link(property)) records.append(linked);
    } else if (stored(objectSchema(), property, RecordPropertyKind::List)) {
        records = list(property);
    } else {
        return memoryObjects_.value(property);
    }
    QList<JsonModelPtr> models;
    for (const RecordPtr& record : records)
        if (auto model = std::dynamic_pointer_cast<JsonModel>(record)) models.append(model);
    return models;
}

std::optional<QString> JsonStoreRecord::memoryText(const QString& name) const {
    const QVariant value = memoryValues_.value(name);
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

}  // namespace kuldar
