/*
 * Maps the JSON of a learning standard to its properties, with the mapper driving the table below.
 * The notation passes through withoutBlanks on the way in, so "RL. 4. 1" is kept as "RL.4.1".
 */
#include "app/content/records/LearningStandardModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

namespace {

QJsonValue withoutBlanks(JsonModel&, const QJsonValue& value) {
    // Null, numbers and other non-strings go back to the mapper unchanged; toString() would turn
    // them into empty text here.
    if (!value.isString()) return value;
    QString notation = value.toString();
    notation.remove(QLatin1Char(' '));
    notation.remove(QLatin1Char('\t'));
    return notation;
}

}  // namespace

const JsonClass& LearningStandardModel::describedClass() {
    static const JsonClass described{QStringLiteral("LearningStandardModel"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id")},
                                      {QStringLiteral("notation"), QStringLiteral("statement_notation"), JsonType::Text, {}, withoutBlanks},
                                      {QStringLiteral("standardDescription"), QStringLiteral("description")}}};
    return described;
}

std::shared_ptr<LearningStandardModel> LearningStandardModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<LearningStandardModel>(object);
}

}  // namespace kuldar
