#pragma once

// Steps and users the steps list's tests build: steps from the service's JSON, a text measurer
// whose heights do not hang on the machine's fonts, and a signed-in learner or educator.
#include "app/foundation/core/Profile.h"
#include "app/activities/steps/StepTextMeasurer.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepModel.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextDocument>

#include <cmath>

namespace kuldar::test {

// Ten points a character, twenty a line; a document is as many lines as its blocks.
class LineMeasurer : public StepTextMeasurer {
public:
    double heightOfDocument(const QTextDocument& text, double width) const override {
        widths.append(width);
        return 20.0 * std::ceil(text.toPlainText().size() * 10.0 / width);
    }
    double heightOfText(const QString& text, const QFont& font, double width) const override {
        widths.append(width);
        fonts.append(font);
        return text.isEmpty() ? 0 : 20.0 * std::ceil(text.size() * 10.0 / width);
    }
    mutable QList<double> widths;
    mutable QList<QFont> fonts;
};

class TestProfile : public Profile {
public:
    explicit TestProfile(bool student) : student_(student) {}
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
    std::optional<QString> displayName() const override { return QStringLiteral("Sam"); }
    bool isStudent() const override { return student_; }
    bool isInstructor() const override { return !student_; }

private:
    bool student_;
};

inline std::shared_ptr<StepModel> stepFrom(QJsonObject json) {
    if (!json.contains("title")) json.insert("title", "Roll the robot");
    return StepModel::fromJson(json);
}

inline QJsonObject answerJson(const QString& kind, const QStringList& choices = {}, const QString& correct = {}) {
    QJsonObject answer{{"answer_type", kind}, {"question", "Which way?"}};
    if (!choices.isEmpty()) answer.insert("choices", QJsonArray::fromStringList(choices));
    if (!correct.isEmpty()) answer.insert("correct_answer", correct);
    return answer;
}

inline QJsonObject imageJson(const QString& url, double width, double height) {
    return QJsonObject{{"regular", QJsonObject{{"url", url}, {"width", width}, {"height", height}}}};
}

// The learner's stored answer, bound to the step's answer definition.
inline std::shared_ptr<ChallengeAnswerModel> bindAnswer(const StepModel& step, const std::optional<QString>& text) {
    auto stored = std::make_shared<ChallengeAnswerModel>();
    stored->setAnswer(text);
    step.stepAnswer()->setChallengeAnswer(stored);
    return stored;
}

}  // namespace kuldar::test
