#pragma once

#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/SpinUntil.h"

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/platform/Animator.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {

// Step cells on virtual time with the shipped bundle; animations end at once unless a test holds
// them.
class StepCellsFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
    }
    void TearDown() override {
        Animator::finishHeld();
        Animator::setMode(Animator::Mode::Real);
        WindowFixture::TearDown();
    }

    // Runs Qt's events and the main queue until `done`.
    void settleUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            settle();
            return done();
        });
    }

    // An answer definition of the kind ("M", "T", ...) with the choices, and the learner's stored
    // answer and held-back wrong answer when given.
    static std::shared_ptr<StepAnswerModel> answerDefinition(const QString& kind, const QStringList& choices = {},
                                                             std::optional<QString> answer = std::nullopt,
                                                             std::optional<QString> wrong = std::nullopt, bool stored = true) {
        auto definition = StepAnswerModel::fromJson(
            QJsonObject{{"answer_type", kind}, {"question", "Which?"}, {"choices", QJsonArray::fromStringList(choices)}});
        if (!stored) return definition;
        auto learner = std::make_shared<ChallengeAnswerModel>();
        if (answer) learner->setAnswer(*answer);
        learner->setWrongAnswer(std::move(wrong));
        definition->setChallengeAnswer(learner);
        return definition;
    }
};

}  // namespace kuldar::test
