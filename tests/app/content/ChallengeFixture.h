#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ChallengeSyncStatus.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {

// Started activities over the fake content service with a real store: the service's challenge
// ch-5 (its links lead back to the fake), a device-only challenge, the four steps they answer,
// and the service's replies to submitted answers.
class ChallengeFixture : public ActivityManagerFixture {
protected:
    static inline const QString answers5 = QStringLiteral("/api/v1/challenges/ch-5/answers/");

    void SetUp() override {
        ActivityManagerFixture::SetUp();
        signIn("t0k3n");
    }

    // The service's ch-5 as the store holds it once read: links, no answers.
    std::shared_ptr<ChallengeModel> storedServiceChallenge() {
        auto read = valueOf(ChallengeModel::challengeFromIdentifier("ch-5"));
        std::shared_ptr<ChallengeModel> held;
        store().write([&] { held = std::static_pointer_cast<ChallengeModel>(store().addOrUpdate(read)); });
        service.clearRequests();
        return held;
    }
    // ch-5 stored with the answers `texts` gives for orders 1, 2, ... (none: no answer stored).
    std::shared_ptr<ChallengeModel> storedServiceChallengeWith(const QList<std::optional<QString>>& texts) {
        auto held = storedServiceChallenge();
        store().write([&] { held->setAnswers(answers("ch-5", "old", texts, 0)); });
        return held;
    }
    // A challenge made here ("L-1", waiting to be sent) with one stored answer per step.
    std::shared_ptr<ChallengeModel> storedLocalChallenge(int steps = 4) {
        auto link = std::make_shared<ChallengeActivityModel>();
        link->setActivityId("act-5");
        link->setPublicActivityId("pub-5");
        link->setIsLocal(true);
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier("L-1");
        challenge->setLocalId("L-1");
        challenge->setDatabaseStatus(ChallengeSyncStatus::changedHere);
        challenge->setActivities({link});
        challenge->setAnswers(answers("L-1", "la", QList<std::optional<QString>>(steps), ChallengeSyncStatus::changedHere));
        std::shared_ptr<ChallengeModel> held;
        store().write([&] { held = std::static_pointer_cast<ChallengeModel>(store().addOrUpdate(challenge)); });
        return held;
    }
    static ChallengeAnswerList answers(const QString& challenge, const QString& prefix, const QList<std::optional<QString>>& texts, qint64 status) {
        ChallengeAnswerList made;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto answer = std::make_shared<ChallengeAnswerModel>();
            answer->setIdentifier(QString("%1-%2").arg(prefix).arg(i + 1));
            answer->setChallengeIdentifier(challenge);
            answer->setOrder(i + 1);
            answer->setAnswer(texts[i]);
            answer->setDatabaseStatus(status);
            made.append(answer);
        }
        return made;
    }

    // The fixture's steps: 1 text, 2 photo, 3 multiple choice (C right), 4 mark complete.
    static StepList steps() {
        StepList made;
        const QList<QPair<QString, QString>> kinds{{"T", ""}, {"P", ""}, {"M", "C"}, {"C", ""}};
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            QJsonObject answer{{"answer_type", kinds[i].first}};
            if (!kinds[i].second.isEmpty()) answer.insert("correct_answer", kinds[i].second);
            made.append(StepModel::fromJson(QJsonObject{{"id", QString("s5%1").arg(i + 1)}, {"order", i + 1}, {"answer", answer}}));
        }
        return made;
    }
    static std::shared_ptr<ChallengeAnswerModel> bound(const std::shared_ptr<StepModel>& step) {
        return step->stepAnswer() ? step->stepAnswer()->challengeAnswer() : nullptr;
    }

    // Answers each POST of an answer with the service's record "srv-<order>" holding the text
    // sent, or the address of the picture for a photo.
    void answerRoutes() {
        for (int order = 1; order <= 4; ++order)
            service.route("POST", answers5 + QString("0/%1/").arg(order), [order](const RecordedRequest& request) {
                const QString text = request.parts.isEmpty() ? QJsonDocument::fromJson(request.body).object().value("answer").toString()
                                                             : QStringLiteral("https://cdn.invalid/photo-%1.jpg").arg(order);
                return FakeReply::json(QJsonObject{{"id", QString("srv-%1").arg(order)}, {"order", order}, {"answer", text}});
            });
    }
    static QString answerSent(const RecordedRequest& request) {
        return QJsonDocument::fromJson(request.body).object().value("answer").toString("<none>");
    }

    // A real JPEG in the test's folder.
    QString photoFile(const QString& name = "picked.jpg") {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "JPEG"));
        return path;
    }

    // "identifier:answer" of the challenge's answers as stored, in list order ("-": none or empty).
    static QStringList storedAnswers(const ChallengeModel& challenge) {
        QStringList found;
        for (const auto& answer : challenge.answers()) {
            const QString text = answer->answer().value_or(QString());
            found << answer->identifier().value_or("?") + ":" + (text.isEmpty() ? QStringLiteral("-") : text);
        }
        return found;
    }
};

}  // namespace kuldar::test
