/*
 * Reads a school class with its students from JSON and offers its name and student list. The field
 * description is built once and passes each student object to ClassStudentModel::fromJson.
 */
#include "app/content/classes/AssignmentClassModel.h"

#include "app/content/models/ServiceKeys.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& AssignmentClassModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("AssignmentClassModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("className"), QStringLiteral("name")},
         {QStringLiteral("students"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return ClassStudentModel::fromJson(object); }}});
    return described;
}

std::shared_ptr<AssignmentClassModel> AssignmentClassModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<AssignmentClassModel>(object);
}

// Only an absent name gets the localized "None"; an empty one is returned as it is.
QString AssignmentClassModel::className() const { return text(QStringLiteral("className")).value_or(localized(QStringLiteral("None"))); }

void AssignmentClassModel::setStudents(const ClassStudentList& students) {
    // The list is copied into base-class pointers, under the same field name as described above.
    setJsonObjects(QStringLiteral("students"), QList<JsonModelPtr>(students.begin(), students.end()));
}

}  // namespace kuldar
