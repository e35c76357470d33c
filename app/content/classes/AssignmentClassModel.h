#pragma once

#include "app/content/classes/ClassStudentModel.h"
#include "app/content/models/BaseModel.h"

#include <QJsonObject>

#include <memory>

namespace kuldar {

// One class an activity was assigned to, with its learners' progress on it.
class AssignmentClassModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<AssignmentClassModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setOptional(QStringLiteral("identifier"), identifier); }
    // The translated "None" for a class the service gives no name.
    QString className() const;
    void setClassName(const std::optional<QString>& name) { setOptional(QStringLiteral("className"), name); }
    ClassStudentList students() const { return objects<ClassStudentModel>(QStringLiteral("students")); }
    // The class details screen puts its sorted or edited list back.
    void setStudents(const ClassStudentList& students);
};

using AssignmentClassList = QList<std::shared_ptr<AssignmentClassModel>>;

}  // namespace kuldar
