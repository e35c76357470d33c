#pragma once

#include "app/content/challenges/ChallengeActivityModel.h"

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ContentCreator.h"

#include <QFuture>
#include <QHash>
#include <QJsonValue>
#include <QUrl>

#include <functional>
#include <memory>

namespace kuldar {

class ActivityModel;
struct JsonDates;
class PHAssetInfo;
class ProgramModel;
class TrovColor;

// The learner's attempt at an activity (a "challenge"): stored by its identifier, which equals its
// localId while the attempt is known only on this device. Its answers are ChallengeAnswerModels,
// its sync state "databaseStatus" (1 changed here, 3 being sent, 4 known to the service with
// answers or a program still to send). The class operations work on the default store.
class ChallengeModel : public TypedStoreRecord, public MediaDetails, public std::enable_shared_from_this<ChallengeModel> {
public:
    using AnswerPtr = std::shared_ptr<ChallengeAnswerModel>;
    using ProgramPtr = std::shared_ptr<ProgramModel>;
    // The fraction of an upload sent, 0 to 1.
    using ProgressBlock = std::function<void(double fraction)>;
    static inline const QString errorDomain = QStringLiteral("ChallengeModel");
    // A photo answer whose file cannot be read is not sent.
    enum Code { PhotoUnreadable = 1 };

    static const RecordClassPtr& storedClass();
    static QString primaryKey() { return QStringLiteral("identifier"); }

    explicit ChallengeModel(RecordClassPtr recordClass = storedClass()) : TypedStoreRecord(std::move(recordClass)) {}

    // The service's challenge reply, unstored: the "activities" links, and the pictures of
    // "images", the first one's regular and thumbnail addresses as written into media and
    // thumbnail; throws the mapper's error for a reply that does not map.
    static std::shared_ptr<ChallengeModel> fromJson(const QJsonValue& reply);
    // The challenges' dates: "yyyy-MM-dd HH:mm:ss" in UTC; a text of another form is no date.
    static const JsonDates& sharedFormatter();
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
    std::optional<QString> challengeDescription() const { return textValue(QStringLiteral("challengeDescription")); }
    void setChallengeDescription(const std::optional<QString>& text) { setTextValue(QStringLiteral("challengeDescription"), text); }
    qint64 favoriteCount() const { return integerValue(QStringLiteral("favoriteCount")); }
    void setFavoriteCount(qint64 count) { setValue(QStringLiteral("favoriteCount"), qlonglong(count)); }
    // The regular-size and thumbnail pictures' addresses.
    std::optional<QString> media() const { return textValue(QStringLiteral("media")); }
    void setMedia(const std::optional<QString>& media) { setTextValue(QStringLiteral("media"), media); }
    std::optional<QString> thumbnail() const { return textValue(QStringLiteral("thumbnail")); }
    void setThumbnail(const std::optional<QString>& url) { setTextValue(QStringLiteral("thumbnail"), url); }
    // The pictures as the service sent them; held in memory only, so a stored challenge has none.
    const ImageContainerList& images() const { return images_; }
    void setImages(ImageContainerList images) { images_ = std::move(images); }
    // The first picture's sizes while the service's pictures are held, else the stored addresses.
    std::optional<QString> thumbnailUrl() const override;
    std::optional<QString> regularSizeUrl() const;
    std::optional<QString> fullSizeMediaUrl() const override { return std::nullopt; }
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

    // Made on this device and never seen by the service (identifier equal to localId): every
    // operation that would call the service works on the store alone.
    bool isLocalChallenge() const;

    // --- Status (ChallengeModelRanking.cpp) ---
    // The workbook's sorting rank for the status the list was asked for (1 in progress, 2 in
    // review, 3 complete, 0 none): the progression, raised past the others for the asked status.
    // A held challenge is changed inside the caller's write transaction.
    void rankStatusOrder(qint64 listOrder);
    // "Not Started" at 0, "In Progress" below 100; at 100 "Complete" once approved or when
    // self-assigned, else
    // "In Review"; through the string table.
    QString statusString() const;
    TrovColor statusColor() const;
    // Finished and accepted: approved by a teacher, or started by the learner alone.
    bool isComplete() const;
    // Recounts progression from the answers (a wrong choice never counts) against the activity's
    // steps, once they are known (else it stays), and ranks the challenge for the list order the
    // challenge list was last loaded with. A stored challenge is changed inside the caller's write
    // transaction. (app/content: it asks the activity manager.)
    void updateLocalProgress();
    // Whole percent of `answered` out of `total`, cut down after the single-precision step (29 of
    // 50 is 58); 0 without any.
    static qint64 progressionFor(qsizetype answered, qsizetype total);

    // --- The process-wide activity cache, by public activity identifier; main thread only ---
    static std::shared_ptr<ActivityModel> activityFromActivityId(const QString& activityIdentifier);
    static void setActivity(const std::shared_ptr<ActivityModel>& activity, const QString& activityIdentifier);
    static void removeActivity(const QString& activityIdentifier);
    static const QHash<QString, std::shared_ptr<ActivityModel>>& challengeToActivityMap();
    static void clearCache();

    // --- Answers (app/content/ChallengeModelAnswers*.cpp: they need the service client) ---
    // A text, multiple-choice or mark-complete answer: a wrong choice is kept on the step's bound
    // record and "" is submitted in its place. Resolves with the step's answer record (none when a
    // device-only challenge has no answer stored for the step).
    QFuture<AnswerPtr> sendAnswer(const QString& answer, const std::shared_ptr<StepModel>& step, ProgressBlock progress);
    // A photo answer from a file, an asset or JPEG bytes. A step that asks no photo gets nothing;
    // a file that cannot be read fails with PhotoUnreadable and nothing is sent or stored. A
    // device-only challenge keeps its own copy of the picture in the data folder.
    QFuture<AnswerPtr> sendAnswerMediaUrl(const QUrl& fileUrl, const std::shared_ptr<StepModel>& step, ProgressBlock progress);
    QFuture<AnswerPtr> sendAnswerAssetInfo(const PHAssetInfo& asset, const std::shared_ptr<StepModel>& step, ProgressBlock progress);
    QFuture<AnswerPtr> sendAnswerImageData(const QByteArray& jpeg, const std::shared_ptr<StepModel>& step, ProgressBlock progress);
    // The service's answer record stored in place of the step's stored answer (or appended) and
    // bound to the step; throws the mapper's error.
    AnswerPtr parseStepAnswerForStep(const std::shared_ptr<StepModel>& step, const QJsonValue& reply);
    // A device-only challenge's submission: the store alone.
    QFuture<AnswerPtr> updateAnswer(const QString& answer, const std::shared_ptr<StepModel>& step);
    // Merges records into answers in one write transaction: a stored one of the same identifier is
    // updated unless it has a change of its own still to send.
    void insertAnswers(const ChallengeAnswerList& answers);
    // The challenge's answers: held ones (with `answer` merged in), a device-only challenge's
    // stored ones, else the service's list at the link's answersUrl. Fails with the service
    // client's error 0 once the challenge is deleted.
    QFuture<ChallengeAnswerList> loadChallengeAnswersWithNewAnswer(const AnswerPtr& answer);
    // Keeps the public activity, binds the answers to the steps of `activity` by order (a step
    // whose answer has no text is left unbound; the last of one order decides), then loads the
    // attached program. Settles with this challenge.
    QFuture<std::shared_ptr<ChallengeModel>> loadChallengeAnswersForPublicActivity(const std::shared_ptr<ActivityModel>& publicActivity);

    // --- The attached program (app/content/ChallengeModelPrograms.cpp) ---
    // A program the service has never seen is uploaded at once and then attached; a failed upload
    // leaves it waiting (1) and resolves with none. Resolves as attachProgram.
    QFuture<ProgramPtr> saveNewProgram(const ProgramPtr& program);
    // Resolves with the program on a device-only challenge, else with none once the service has it.
    QFuture<ProgramPtr> attachProgram(const ProgramPtr& program);
    // Detaches the program, so that the activity's default applies again.
    QFuture<void> resetToDefaultProgram();
    void didResetToDefaultProgram();
    // The attached program as the service (or, device-only, the store) has it, stored; or none.
    QFuture<ProgramPtr> loadPrograms();
    // The stored program attached (by its challengeId, else programIdentifier), its links put
    // right; or none.
    ProgramPtr challengeProgram() const;

    // --- Deleting and reviewing (app/content/ChallengeModelService.cpp) ---
    // On the service first (a failure removes nothing), then the answers, links and the
    // challenge in one write transaction.
    QFuture<void> deleteChallenge();
    void deleleLocalChallenge();
    // The service's challenge with this identifier, read and not stored; fails with the request's
    // or the mapper's error.
    static QFuture<std::shared_ptr<ChallengeModel>> challengeFromIdentifier(const QString& identifier);
    // The activity's steps from the link's stepsUrl, each bound to its answer from answersUrl;
    // nothing stored.
    QFuture<StepList> loadSteps();
    static QFuture<StepList> loadStepsWithAnswersForChallengeId(const QString& identifier);

    // When a teacher approved the finished challenge; none while not approved.
    std::optional<QDateTime> approvedDate() const { return dateValue(QStringLiteral("approvedDate")); }
    void setApprovedDate(const std::optional<QDateTime>& date) { setDateValue(QStringLiteral("approvedDate"), date); }
    // The public version of the activity as last loaded; held in memory only.
    std::shared_ptr<ActivityModel> publicActivity() const { return publicActivity_; }

private:
    // Runs `change` in a write transaction of the challenge's store (the caller's when open), or
    // at once for a challenge that is not stored.
    void write(const std::function<void()>& change) const;
    // The stored answer of this challenge to the step of this order, or none.
    AnswerPtr storedAnswerForOrder(qint64 order) const;
    QFuture<AnswerPtr> postAnswer(const QString& answer, const std::shared_ptr<StepModel>& step);
    QFuture<AnswerPtr> keepLocalPhoto(const QByteArray& bytes, const QString& suffix, const std::shared_ptr<StepModel>& step);
    QFuture<ChallengeAnswerList> loadServiceAnswers();
    ProgramPtr storeServiceProgram(const ProgramPtr& program);

    ImageContainerList images_;
    std::shared_ptr<ActivityModel> activity_;
    std::shared_ptr<ActivityModel> publicActivity_;
};

}  // namespace kuldar
