#pragma once

#include "app/content/records/ContentCreator.h"
#include "app/content/records/DurationModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StandardSetModel.h"
#include "app/content/records/StepModel.h"
#include "app/content/records/TagModel.h"
#include "app/content/records/TagModelV2.h"
#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QFuture>
#include <QJsonValue>
#include <QStringList>

#include <memory>

namespace kuldar {

class ChallengeModel;

// One activity (lesson) as the content service describes it, read from a list page or a details
// reply and held in memory only. It starts the user's challenge for itself, toggles the user's
// favourite, assigns itself to classes and takes a details reply into a list entry that screens
// already hold. Grades are texts: a plain number loses its leading zeros when read ("03" is
// "3"); a details reply's numbers then become the names of the grade scale in force. Main thread.
class ActivityModel : public JsonObject,
                      public ContentCreator,
                      public MediaDetails,
                      public std::enable_shared_from_this<ActivityModel> {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a reply that does not map.
    static std::shared_ptr<ActivityModel> fromJson(const QJsonValue& value);
    // The activities' dates: "yyyy-MM-dd HH:mm:ss" in UTC; a text of another form is no date.
    static const JsonDates& sharedFormatter();
    // A plain number as its decimal text ("03" -> "3"); any other text as it came.
    static QString removePotentialLeadingZeroFromString(const QString& grade);

    // The user's challenge for this activity, stored, with its steps and answers bound: signed in,
    // the service's (it assigns one when there is none); signed out, a new one made here that
    // waits to be sent, with one answer per step. Nothing is stored when the service's reply fails
    // or does not map.
    QFuture<std::shared_ptr<ChallengeModel>> startChallenge();
    // The common end of both ways: the challenge saved, the start reported, its details loaded.
    QFuture<std::shared_ptr<ChallengeModel>> didStartChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    // Marks or unmarks the user's favourite at once here, then on the service; a failed request
    // puts both the mark and the count back and fails with its error.
    QFuture<QJsonValue> favoriteActivity();
    // Assigns the activity to the classes of these identifiers.
    QFuture<QJsonValue> assignActivity(const QStringList& classIdentifiers);
    // Takes the steps (sorted by order) and the details-only fields of a details reply; the rest
    // keeps this entry's values. Answers this activity.
    ActivityModel& updateDetails(const ActivityModel& details);
    // The grade numbers of the service's first vocabulary as the names of the grade scale in force
    // ("2" -> "K" on the default scale); a grade the scale does not number stays.
    void convertV1ResponseGradeLevelsToV2ResponseGradeLevels();
    // Theme, subject and class tags, each list joined by ", " in title case, the non-empty joined
    // by ", ".
    QString tagString() const;
    static QString tagStringFromArray(const QList<std::shared_ptr<TagModel>>& tags);
    // A new, unsaved program for this activity: named and described after it, with new
    // identifiers.
    ProgramModelPtr newProgram() const;

    std::optional<QString> creatorName() const override { return ownerName(); }
    std::optional<QString> creatorImageUrl() const override { return ownerImageUrl(); }
    // The robots but the no-robot row (identifier 0), in order.
    RobotModelList compatibleRobots() const override;
    std::optional<QDateTime> modifiedDate() const override { return date(QStringLiteral("modifiedDate")); }
    // `thumbnail`, else the first picture's thumbnail size, else none.
    std::optional<QString> thumbnailUrl() const override;
    // An activity has no media of its own beyond its pictures: the regular size.
    std::optional<QString> fullSizeMediaUrl() const override { return regularSizeUrl(); }
    // `image`, else the first picture's regular size, else none.
    std::optional<QString> regularSizeUrl() const;
    // The regular picture, then each step's video previews and further pictures, in order.
    QStringList mediaUrlsForDetailsCarousel() const;

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setOptional(QStringLiteral("identifier"), identifier); }
    std::optional<QString> latestPublicId() const { return text(QStringLiteral("latestPublicId")); }
    void setLatestPublicId(const std::optional<QString>& identifier) { setOptional(QStringLiteral("latestPublicId"), identifier); }
    std::optional<QString> name() const { return text(QStringLiteral("name")); }
    void setName(const std::optional<QString>& name) { setOptional(QStringLiteral("name"), name); }
    // The code a teacher hands out for the activity: the service's "activity_code" where it gives
    // one, else the identifier (which the service takes as a code too).
    QString activityCode() const;
    // The same rule for an activity known from several records (its details, the entry a list
    // gave), in that order: the service's code from the first that has one, else the first
    // record's identifier. Null records are skipped; none at all give an empty text.
    static QString activityCodeOf(const QList<const ActivityModel*>& records);
    void setActivityCode(const std::optional<QString>& code) { setOptional(QStringLiteral("activityCode"), code); }
    std::optional<QString> activityDescription() const { return text(QStringLiteral("activityDescription")); }
    std::optional<QString> minimumGrade() const { return text(QStringLiteral("minimumGrade")); }
    void setMinimumGrade(const std::optional<QString>& grade) { setOptional(QStringLiteral("minimumGrade"), grade); }
    std::optional<QString> maximumGrade() const { return text(QStringLiteral("maximumGrade")); }
    void setMaximumGrade(const std::optional<QString>& grade) { setOptional(QStringLiteral("maximumGrade"), grade); }
    std::optional<QDateTime> createdDate() const { return date(QStringLiteral("createdDate")); }
    std::optional<QString> supplies() const { return text(QStringLiteral("supplies")); }
    bool favorited() const { return boolean(QStringLiteral("favorited")); }
    void setFavorited(bool favorited) { setJsonValue(QStringLiteral("favorited"), favorited); }
    std::optional<QString> activityDetailUrl() const { return text(QStringLiteral("activityDetailUrl")); }
    std::optional<QString> ownerName() const { return text(QStringLiteral("ownerName")); }
    std::optional<QString> ownerImageUrl() const { return text(QStringLiteral("ownerImageUrl")); }
    RobotModelList robots() const { return objects<RobotModelRecord>(QStringLiteral("robots")); }
    qint64 favoriteCount() const { return integer(QStringLiteral("favoriteCount")).value_or(0); }
    void setFavoriteCount(qint64 count) { setJsonValue(QStringLiteral("favoriteCount"), qlonglong(count)); }
    ProgramModelPtr defaultProgram() const { return object<ProgramModel>(QStringLiteral("defaultProgram")); }
    void setDefaultProgram(const ProgramModelPtr& program) {
        setJsonObjects(QStringLiteral("defaultProgram"), program ? QList<JsonModelPtr>{program} : QList<JsonModelPtr>{});
    }
    QList<std::shared_ptr<TagModel>> subjectTags() const { return objects<TagModel>(QStringLiteral("subjectTags")); }
    QList<std::shared_ptr<TagModel>> themeTags() const { return objects<TagModel>(QStringLiteral("themeTags")); }
    QList<std::shared_ptr<TagModel>> classTags() const { return objects<TagModel>(QStringLiteral("classTags")); }
    QList<std::shared_ptr<TagModelV2>> tags() const { return objects<TagModelV2>(QStringLiteral("tags")); }
    std::shared_ptr<DurationModel> duration() const { return object<DurationModel>(QStringLiteral("duration")); }
    QList<std::shared_ptr<StandardSetModel>> learningStandards() const { return objects<StandardSetModel>(QStringLiteral("learningStandards")); }
    bool canBeShared() const { return boolean(QStringLiteral("canBeShared")); }
    // None in list replies; ordered by the steps' order once details were taken.
    StepList steps() const { return objects<StepModel>(QStringLiteral("steps")); }
    void setSteps(const StepList& steps) { setJsonObjects(QStringLiteral("steps"), QList<JsonModelPtr>(steps.begin(), steps.end())); }
    ImageContainerList images() const { return objects<ImageContainerModel>(QStringLiteral("images")); }
    std::optional<QString> image() const { return text(QStringLiteral("image")); }
    std::optional<QString> thumbnail() const { return text(QStringLiteral("thumbnail")); }

private:
    // Standards by abbreviation; grades without leading zeros.
    void didDecode();
};

using ActivityModelPtr = std::shared_ptr<ActivityModel>;

}  // namespace kuldar
