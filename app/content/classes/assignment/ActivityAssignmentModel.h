#pragma once

#include "app/content/challenges/ChallengeActivityModel.h"
#include "app/content/classes/AssignmentClassModel.h"
#include "app/content/models/BaseModel.h"
#include "app/content/records/ContentCreator.h"
#include "app/content/records/ImageContainerModel.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

namespace kuldar {

// A teacher's assignment of an activity: the activity's title and pictures, the classes it went
// to with each learner's progress, and the links to the activity itself. The links are not
// stored: they live with the assignment.
class ActivityAssignmentModel : public BaseModel, public MediaDetails {
public:
    using ActivityLinks = QList<std::shared_ptr<ChallengeActivityModel>>;

    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Each throws the mapper's error for what does not map (an entry that is no object included).
    static std::shared_ptr<ActivityAssignmentModel> fromJson(const QJsonObject& object);
    static QList<std::shared_ptr<ActivityAssignmentModel>> listFromJson(const QJsonValue& value);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setOptional(QStringLiteral("identifier"), identifier); }
    std::optional<QString> activityName() const { return text(QStringLiteral("activityName")); }
    void setActivityName(const std::optional<QString>& name) { setOptional(QStringLiteral("activityName"), name); }
    ImageContainerList images() const { return objects<ImageContainerModel>(QStringLiteral("images")); }
    void setImages(const ImageContainerList& images);
    quint64 progress() const { return quint64(qMax<qint64>(0, integer(QStringLiteral("progress")).value_or(0))); }
    AssignmentClassList classes() const { return objects<AssignmentClassModel>(QStringLiteral("classes")); }
    void setClasses(const AssignmentClassList& classes);
    // The first one's public identifier opens the activity.
    const ActivityLinks& activities() const { return activities_; }
    void setActivities(ActivityLinks activities) { activities_ = std::move(activities); }

    // The first picture's thumbnail and large sizes; none without pictures.
    std::optional<QString> thumbnailUrl() const override;
    std::optional<QString> fullSizeMediaUrl() const override;

private:
    ActivityLinks activities_;
};

using ActivityAssignmentPtr = std::shared_ptr<ActivityAssignmentModel>;
using ActivityAssignmentList = QList<ActivityAssignmentPtr>;

}  // namespace kuldar
