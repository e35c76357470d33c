/*
 * Describes how a step's question is read from JSON and turns its answer code into the texts shown
 * to the learner. Both text methods go through stepAnswerType, which works the kind out from the
 * code on each call, so a new code set with setAnswerType takes effect at once.
 */
#include "app/content/records/StepAnswerModel.h"

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

namespace {
const QString unexpected = QStringLiteral("unexpected");
}  // namespace

const JsonClass& StepAnswerModel::describedClass() {
    static const JsonClass described{
        QStringLiteral("StepAnswerModel"),
        {{QStringLiteral("correctAnswer"), QStringLiteral("correct_answer")},
         {QStringLiteral("choices"), {}, JsonType::TextList},
         {QStringLiteral("answerType"), QStringLiteral("answer_type")},
         {QStringLiteral("question")},
         {QStringLiteral("challengeAnswer"), {}, JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return ChallengeAnswerModel::fromJson(object); }},
         {QStringLiteral("stepNumber"), {}, JsonType::Integer}}};
    return described;
}

std::shared_ptr<StepAnswerModel> StepAnswerModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<StepAnswerModel>(object);
}

// Defined here because the header only forward-declares ChallengeAnswerModel, and the typed read
// needs the full class.
std::shared_ptr<ChallengeAnswerModel> StepAnswerModel::challengeAnswer() const {
    return object<ChallengeAnswerModel>(QStringLiteral("challengeAnswer"));
}

void StepAnswerModel::setChallengeAnswer(const std::shared_ptr<ChallengeAnswerModel>& answer) {
    // A single object is kept as a list of one, and null is passed on as an empty list.
    setJsonObjects(QStringLiteral("challengeAnswer"), answer ? QList<JsonModelPtr>{answer} : QList<JsonModelPtr>{});
}

StepAnswerType StepAnswerModel::stepAnswerType() const {
    // A missing code is read as an empty text, which matches none of the four and so ends as
    // invalid, just as "p" or "PM" does.
    const QString code = answerType().value_or(QString());
    if (code == QLatin1String("P")) return StepAnswerTypePhoto;
    if (code == QLatin1String("M")) return StepAnswerTypeMultipleChoice;
    if (code == QLatin1String("C")) return StepAnswerTypeComplete;
    if (code == QLatin1String("T")) return StepAnswerTypeText;
    return StepAnswerTypeInvalid;
}

QString StepAnswerModel::answerHeader() const {
    // Without a default label, a compiler that checks enum switches can point out a kind added
    // later but not handled here.
    switch (stepAnswerType()) {
    case StepAnswerTypePhoto: return localized(QStringLiteral("Show Your Progress"));
    case StepAnswerTypeMultipleChoice: return localized(QStringLiteral("Multiple Choice Question"));
    case StepAnswerTypeComplete: return localized(QStringLiteral("Mark as Complete"));
    case StepAnswerTypeText: return localized(QStringLiteral("Question"));
    case StepAnswerTypeInvalid: break;
    }
    return unexpected;
}

// Photo and complete steps have fixed texts and ignore any question the step carries; the other
// two valid kinds prefer the step's own question.
QString StepAnswerModel::answerDescription() const {
    switch (stepAnswerType()) {
    case StepAnswerTypePhoto: return localized(QStringLiteral("Upload a photo of your progress."));
    case StepAnswerTypeMultipleChoice:
        // Only a missing question gets the stock sentence; an empty one is returned as it is. The
        // stock sentence is looked up either way, since value_or evaluates its argument first.
        return question().value_or(localized(QStringLiteral("Which of the following is the best answer for the question above?")));
    case StepAnswerTypeComplete: return localized(QStringLiteral("When you're done, mark this step as completed."));
    case StepAnswerTypeText:
        return question().value_or(
            localized(QStringLiteral("Using the information you have so far, use the field below to answer the question.")));
    case StepAnswerTypeInvalid: break;
    }
    return unexpected;
}

}  // namespace kuldar
