#pragma once

#include "app/content/classes/ClassModel.h"
#include "app/content/models/PageableModel.h"

namespace kuldar {

// A page of a teacher's classes; as the teacher's list, the pages read so far joined.
class ClassContainerModel : public PageableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error when the reply is no page of classes.
    static std::shared_ptr<ClassContainerModel> fromJson(const QJsonValue& reply);

    ClassList results() const { return objects<ClassModel>(QStringLiteral("results")); }
    void setResults(const ClassList& classes);
    void setNext(const std::optional<QString>& next) { setOptional(QStringLiteral("next"), next); }
};

}  // namespace kuldar
