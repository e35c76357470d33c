/*
 * Reads a set of standards in two passes: the mapper fills the two plain texts, then fromJson
 * walks the nested lists itself and joins them into one. Absent lists count as empty, but a value
 * of the wrong kind throws and abandons the whole set.
 */
#include "app/content/records/StandardSetModel.h"

#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>

namespace kuldar {

namespace {

// QJsonObject::value answers undefined for a missing key, so a left-out key and an explicit null
// are treated alike.
bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

}  // namespace

const JsonClass& StandardSetModel::describedClass() {
    static const JsonClass described{QStringLiteral("StandardSetModel"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id")}, {QStringLiteral("abbreviation")}}};
    return described;
}

std::shared_ptr<StandardSetModel> StandardSetModel::fromJson(const QJsonObject& object) {
    auto set = JsonMapper::decodeAs<StandardSetModel>(object);
    const JsonDecoder standard = [](const QJsonObject& entry) -> JsonModelPtr { return LearningStandardModel::fromJson(entry); };
    const QString what = QStringLiteral("StandardSetModel.standard_sets");
    const QJsonValue sets = object.value(QStringLiteral("standard_sets"));
    QList<JsonModelPtr> standards;
    if (!isAbsent(sets)) {
        if (!sets.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("is not a list"));
        for (const QJsonValue& entry : sets.toArray()) {
            if (!entry.isObject()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("holds an entry that is no object"));
            const QJsonValue listed = entry.toObject().value(QStringLiteral("standards"));
            // Entries listing [a, b], nothing and [c] give [a, b, c]; the grouping is not kept.
            if (!isAbsent(listed)) standards.append(JsonMapper::decodeList(listed, standard, what + QStringLiteral(".standards")));
        }
    }
    set->setJsonObjects(QStringLiteral("standards"), standards);
    return set;
}

}  // namespace kuldar
