#pragma once

#include "app/activities/model/ChallengeActivityModel.h"

#include <memory>
#include "app/content/records/ChallengeAnswerModel.h"

#include <QFuture>
#include <QJsonValue>

namespace kuldar {

class ActivityModel;

// The learner's attempt at an activity (a "challenge"): stored by its identifier, which equals its
// localId while the attempt is known only on this device. Its answers are ChallengeAnswerModels,
// its sync state "databaseStatus" (1 changed here, 3 being sent, 4 known to the service with
// answers or a program still to send). The class operations work on the default store.
class ChallengeModel : public TypedStoreRecord, public std::enable_shared_from_this<ChallengeModel> {
public:
    static const RecordClassPtr& storedClass();
    static QString primaryKey() { return QStringLiteral("identifier"); }

    explicit ChallengeModel(RecordClassPtr recordClass = storedClass()) : TypedStoreRecord(std::move(recordClass)) {}

    // The service's challenge reply ("id", "name", "is_myself" and the "activities" links), unstored;
    // throws the mapper's error for a reply that does not map.
    static std::shared_ptr<ChallengeModel> fromJson(const QJsonValue& reply);
    // A new, unstored challenge made here for the activity through the link: one new identifier as
    // identifier and localId, waiting to be sent (status 1), self-assigned. Made with the activity
    // record (app/content/ActivityModelService.cpp), which sits above this library.
    static std::shared_ptr<ChallengeModel> makeObjectFromChallengeActivity(const std::shared_ptr<ChallengeActivityModel>& link,
                                                                           const ActivityModel& activity);
    // The first stored challenge of the public activity, or none.
    static std::shared_ptr<ChallengeModel> challengeFromActivityId(const QString& activityIdentifier);
    // Every stored challenge, in store order, that the service does not have in full: made here
    // (identifier equal to localId) or waiting with status 1 or 4.
    static QList<std::shared_ptr<ChallengeModel>> localChallenges();
    // Deletes every stored challenge whose status is neither 1 nor 4, in a write transaction of
    // the default store (the caller's when one is open).
    static void removeObjects();
    // Adds or updates this challenge in the default store in one write transaction.
    void save();

    std::optional<QString> identifier() const { return textValue(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("identifier"), identifier); }
    std::optional<QString> localId() const { return textValue(QStringLiteral("localId")); }
    void setLocalId(const std::optional<QString>& localId) { setTextValue(QStringLiteral("localId"), localId); }
    QList<std::shared_ptr<ChallengeActivityModel>> activities() const { return listedAs<ChallengeActivityModel>(QStringLiteral("activities")); }
    void setActivities(const QList<std::shared_ptr<ChallengeActivityModel>>& links) { setListOf(QStringLiteral("activities"), links); }
    std::optional<QString> activityIdentifier() const { return textValue(QStringLiteral("activityIdentifier")); }
    void setActivityIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("activityIdentifier"), identifier); }
    std::optional<QString> programIdentifier() const { return textValue(QStringLiteral("programIdentifier")); }
    void setProgramIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("programIdentifier"), identifier); }
    ChallengeAnswerList answers() const { return listedAs<ChallengeAnswerModel>(QStringLiteral("answers")); }
    void setAnswers(const ChallengeAnswerList& answers) { setListOf(QStringLiteral("answers"), answers); }
    qint64 databaseStatus() const { return integerValue(QStringLiteral("databaseStatus")); }
    void setDatabaseStatus(qint64 status) { setValue(QStringLiteral("databaseStatus"), qlonglong(status)); }
    qint64 statusOrder() const { return integerValue(QStringLiteral("statusOrder")); }
    void setStatusOrder(qint64 order) { setValue(QStringLiteral("statusOrder"), qlonglong(order)); }
    std::optional<QString> name() const { return textValue(QStringLiteral("name")); }
    void setName(const std::optional<QString>& name) { setTextValue(QStringLiteral("name"), name); }
    std::optional<QString> media() const { return textValue(QStringLiteral("media")); }
    void setMedia(const std::optional<QString>& media) { setTextValue(QStringLiteral("media"), media); }
    std::optional<QDateTime> modifiedDate() const { return dateValue(QStringLiteral("modifiedDate")); }
    void setModifiedDate(const std::optional<QDateTime>& date) { setDateValue(QStringLiteral("modifiedDate"), date); }
    bool selfAssignedChallenge() const { return booleanValue(QStringLiteral("selfAssignedChallenge")); }
    void setSelfAssignedChallenge(bool selfAssigned) { setValue(QStringLiteral("selfAssignedChallenge"), selfAssigned); }
    // Percent of the activity's steps answered, 0 to 100.
    qint64 progression() const { return integerValue(QStringLiteral("progression")); }
    void setProgression(qint64 percent) { setValue(QStringLiteral("progression"), qlonglong(percent)); }
    // The activity's details once loaded; held in memory only.
    std::shared_ptr<ActivityModel> activity() const { return activity_; }
    void setActivity(std::shared_ptr<ActivityModel> activity) { activity_ = std::move(activity); }

    // --- What the activity manager asks of a challenge (ChallengeModelRanking.cpp, and
    // app/content/ChallengeModelService.cpp, which needs the activity record and the service client
    // above this library) ---
    // The service's challenge with this identifier, read and not stored; fails with the request's
    // or the mapper's error.
    static QFuture<std::shared_ptr<ChallengeModel>> challengeFromIdentifier(const QString& identifier);
    // Keeps the public activity of a details reply, then binds this challenge's answers (those it
    // holds, else the stored ones) to the steps of its `activity` by order: a step whose answer has
    // no text is left unbound. Settles with this challenge.
    QFuture<std::shared_ptr<ChallengeModel>> loadChallengeAnswersForPublicActivity(const std::shared_ptr<ActivityModel>& publicActivity);
    // The workbook's sorting rank for the status the list was asked for (1 in progress, 2 in
    // review, 3 complete, 0 none): the progression, raised past the others for the asked status.
    // A held challenge is changed inside the caller's write transaction.
    void rankStatusOrder(qint64 listOrder);
    // When a teacher approved the finished challenge; none while not approved.
    std::optional<QDateTime> approvedDate() const { return dateValue(QStringLiteral("approvedDate")); }
    void setApprovedDate(const std::optional<QDateTime>& date) { setDateValue(QStringLiteral("approvedDate"), date); }
    // The public version of the activity as last loaded; held in memory only.
    std::shared_ptr<ActivityModel> publicActivity() const { return publicActivity_; }

private:
    std::shared_ptr<ActivityModel> activity_;
    std::shared_ptr<ActivityModel> publicActivity_;
};

}  // namespace kuldar
