#pragma once

#include "app/content/classes/ClassStudentModel.h"
#include "app/content/models/BaseModel.h"

#include <QJsonObject>

#include <memory>

namespace kuldar {

// One of a teacher's classes, as the class list pages give it.
class ClassModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ClassModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setOptional(QStringLiteral("identifier"), identifier); }
    // The translated "None" for a class the service gives no name.
    QString name() const;
    void setName(const std::optional<QString>& name) { setOptional(QStringLiteral("name"), name); }
    bool active() const { return boolean(QStringLiteral("active")); }
    void setActive(bool active) { setJsonValue(QStringLiteral("active"), active); }
    // The class's members, when the list names them (none otherwise): who is in the class before
    // any assignment says so.
    ClassStudentList students() const { return objects<ClassStudentModel>(QStringLiteral("students")); }
};

using ClassList = QList<std::shared_ptr<ClassModel>>;

}  // namespace kuldar
