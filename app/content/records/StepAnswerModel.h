#pragma once

#include "app/content/records/StepAnswerType.h"
#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

class ChallengeAnswerModel;

// What a step asks of the learner: the answer code, the question and, for multiple choice, the
// choices and the right one. Once the challenge's answers are bound to the steps, it holds the
// learner's stored answer too.
class StepAnswerModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<StepAnswerModel> fromJson(const QJsonObject& object);

    std::optional<QString> correctAnswer() const { return text(QStringLiteral("correctAnswer")); }
    QStringList choices() const { return texts(QStringLiteral("choices")); }
    std::optional<QString> answerType() const { return text(QStringLiteral("answerType")); }
    void setAnswerType(const std::optional<QString>& code) { setOptional(QStringLiteral("answerType"), code); }
    std::optional<QString> question() const { return text(QStringLiteral("question")); }
    void setQuestion(const std::optional<QString>& question) { setOptional(QStringLiteral("question"), question); }
    std::shared_ptr<ChallengeAnswerModel> challengeAnswer() const;
    void setChallengeAnswer(const std::shared_ptr<ChallengeAnswerModel>& answer);
    qint64 stepNumber() const { return integer(QStringLiteral("stepNumber")).value_or(0); }
    void setStepNumber(qint64 number) { setJsonValue(QStringLiteral("stepNumber"), qlonglong(number)); }

    // The kind of `answerType`: exactly one of the four upper-case codes, else invalid.
    StepAnswerType stepAnswerType() const;
    // The kind's header and description, from the string table; an invalid kind answers
    // "unexpected" for both, as it is.
    QString answerHeader() const;
    QString answerDescription() const;
};

}  // namespace kuldar
