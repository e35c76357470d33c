#pragma once

#include "app/content/records/JsonStoreRecord.h"
#include "app/content/records/StepModel.h"
#include "app/platform/json/JsonClass.h"

#include <QUrl>

namespace kuldar {

// The learner's answer to one step of a started activity, stored until the challenge sync has
// sent it. Its class operations work on the default store.
class ChallengeAnswerModel : public JsonStoreRecord {
public:
    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();
    // The fields kept in memory only.
    static QStringList ignoredProperties();
    static QString primaryKey() { return QStringLiteral("identifier"); }

    explicit ChallengeAnswerModel(RecordClassPtr recordClass = storedClass()) : JsonStoreRecord(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ChallengeAnswerModel> fromJson(const QJsonObject& object);

    // One new answer per step, in order (a new UUID each, the step's order and answer kind,
    // waiting to be sent), stored together in one write transaction of the default store.
    // Not to be called inside another write transaction.
    static QList<std::shared_ptr<ChallengeAnswerModel>> makeAnswerForSteps(const StepList& steps, const QString& challengeId);
    // Adds or updates all of them in one write transaction of the default store.
    static void saveListAnswers(const QList<std::shared_ptr<ChallengeAnswerModel>>& answers);
    static QList<std::shared_ptr<ChallengeAnswerModel>> answersForChallengeId(const QString& challengeId);
    static std::shared_ptr<ChallengeAnswerModel> objectFromId(const QString& identifier);
    // Deletes every stored answer except those still waiting to be sent (status 1). Runs inside
    // the caller's write transaction of the default store.
    static void removeObjects();

    std::optional<QString> identifier() const { return textValue(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("identifier"), identifier); }
    std::optional<QString> challengeIdentifier() const { return textValue(QStringLiteral("challengeIdentifier")); }
    void setChallengeIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("challengeIdentifier"), identifier); }
    qint64 order() const { return integerValue(QStringLiteral("order")); }
    void setOrder(qint64 order) { setValue(QStringLiteral("order"), qlonglong(order)); }
    std::optional<QString> answer() const { return textValue(QStringLiteral("answer")); }
    void setAnswer(const std::optional<QString>& answer) { setTextValue(QStringLiteral("answer"), answer); }
    std::optional<QDateTime> timestamp() const { return dateValue(QStringLiteral("timestamp")); }
    void setTimestamp(const std::optional<QDateTime>& timestamp) { setDateValue(QStringLiteral("timestamp"), timestamp); }
    std::optional<QString> challengeAnswerUrl() const { return textValue(QStringLiteral("challengeAnswerUrl")); }
    void setChallengeAnswerUrl(const std::optional<QString>& url) { setTextValue(QStringLiteral("challengeAnswerUrl"), url); }
    qint64 answerType() const { return integerValue(QStringLiteral("answerType")); }
    void setAnswerType(qint64 type) { setValue(QStringLiteral("answerType"), qlonglong(type)); }
    qint64 databaseStatus() const { return integerValue(QStringLiteral("databaseStatus")); }
    void setDatabaseStatus(qint64 status) { setValue(QStringLiteral("databaseStatus"), qlonglong(status)); }

    const std::optional<QString>& wrongAnswer() const { return wrongAnswer_; }
    void setWrongAnswer(std::optional<QString> answer) { wrongAnswer_ = std::move(answer); }
    const QUrl& mediaPreviewUrl() const { return mediaPreviewUrl_; }
    void setMediaPreviewUrl(QUrl url) { mediaPreviewUrl_ = std::move(url); }

private:
    std::optional<QString> wrongAnswer_;
    QUrl mediaPreviewUrl_;
};

using ChallengeAnswerList = QList<std::shared_ptr<ChallengeAnswerModel>>;

}  // namespace kuldar
