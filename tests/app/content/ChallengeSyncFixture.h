/*
 * Gives challenge sync tests their common ground, on top of a fixture that supplies the fake
 * service, the store and a queue. Builders write records straight into the store in a chosen
 * state, a test scripts replies and starts a run, and small readers report what was stored, sent
 * or logged afterwards. The fixture is its own delegate, so finished runs are counted in told. The
 * builders hand back the store's own objects rather than the ones they filled in, which is why
 * later changes to them are made inside a store write.
 */
#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/SyncingChallengeController.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/CrashReporter.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace kuldar::test {

// Challenge sync against the fake content service: a signed-in learner, the real store, a
// controller on the fake's root, and helpers that store what a signed-out learner leaves behind.
class ChallengeSyncFixture : public ServiceContentFixture, public SyncingChallengeControllerDelegate {
protected:
    // The base runs first because the lines after it use the manager, the folder, the service and
    // the layer. The controller gets a callback instead of a fixed root, so the address is read
    // from the service at the time of the call.
    void SetUp() override {
        ServiceContentFixture::SetUp();
        ContentManager::installShared(manager.get());
        signIn("t0k3n");
        CrashReporter::shared().openLog(folder.filePath("crash"));
        controller = std::make_unique<SyncingChallengeController>(*layer, [this] { return std::optional<QString>(service.apiRoot()); });
    }
    void TearDown() override {
        // The controller is built on the layer and its callback reads the service, so it goes
        // before the base is torn down. The shared manager is a raw pointer and is cleared at the
        // same point, before it could dangle.
        controller.reset();
        ContentManager::installShared(nullptr);
        ServiceContentFixture::TearDown();
    }

    void didFinishSyncChallenges() override { ++told; }

    // Starts a run over the challenges and waits for it to end.
    void sync(const QList<std::shared_ptr<ChallengeModel>>& challenges) {
        controller->startSyncChallenges(challenges, this, &owner);
        waitUntilFree();
    }
    // Drains the queue on every turn of the spin, since work queued by one reply may be what
    // brings the controller to its free state. A test that starts a run by itself can call this
    // directly.
    void waitUntilFree() {
        spinUntil([&] {
            queue.runUntilIdle();
            return controller->status() == SyncingChallengeController::SyncingState::free;
        });
    }

    template <typename T>
    std::shared_ptr<T> held(const std::shared_ptr<T>& record) {
        std::shared_ptr<T> stored;
        // Keeps what addOrUpdate returns, not the argument, so callers hold the object that the
        // store tracks. The cast yields null if that object is of another type.
        store().write([&] { stored = std::dynamic_pointer_cast<T>(store().addOrUpdate(record)); });
        return stored;
    }
    // A challenge started while signed out: its identifier is its localId, its link is local.
    std::shared_ptr<ChallengeModel> localChallenge(const QString& identifier, const QString& activityId,
                                                   const std::optional<QString>& programId = std::nullopt) {
        auto link = std::make_shared<ChallengeActivityModel>();
        link->setActivityId(activityId);
        link->setPublicActivityId(activityId);
        link->setIsLocal(true);
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(identifier);
        challenge->setLocalId(identifier);
        // The link and the challenge carry the same activity identifier, so the pair can be found
        // from either side.
        challenge->setActivities({link});
        challenge->setActivityIdentifier(activityId);
        challenge->setProgramIdentifier(programId);
        challenge->setDatabaseStatus(1);
        return held(challenge);
    }
    // A challenge the service knows, with work left.
    std::shared_ptr<ChallengeModel> knownChallenge(const QString& identifier, qint64 status, const std::optional<QString>& programId = std::nullopt) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(identifier);
        // Unlike a local challenge, the two identifiers differ here: "c-1" gets the localId
        // "local-c-1" and the activity "act-c-1".
        challenge->setLocalId(QStringLiteral("local-") + identifier);
        challenge->setActivityIdentifier(QStringLiteral("act-") + identifier);
        challenge->setProgramIdentifier(programId);
        challenge->setDatabaseStatus(status);
        return held(challenge);
    }
    std::shared_ptr<ChallengeAnswerModel> answer(const QString& identifier, const std::shared_ptr<ChallengeModel>& challenge, qint64 order,
                                                 qint64 type, const std::optional<QString>& text, qint64 status = 1) {
        auto made = std::make_shared<ChallengeAnswerModel>();
        made->setIdentifier(identifier);
        made->setChallengeIdentifier(challenge->identifier());
        made->setOrder(order);
        made->setAnswerType(type);
        made->setAnswer(text);
        made->setDatabaseStatus(status);
        std::shared_ptr<ChallengeAnswerModel> stored = held(made);
        // The list is rebuilt with the stored answer at its end and set inside a write, because
        // the challenge is already a stored record.
        store().write([&] { challenge->setAnswers(challenge->answers() + ChallengeAnswerList{stored}); });
        return stored;
    }
    ProgramModelPtr program(const QString& identifier, qint64 status) {
        ProgramModelPtr made = ProgramModel::initWithTitle(QStringLiteral("Maze ") + identifier, 2, false);
        made->setIdentifier(identifier);
        // The file takes the program's identifier too, so program and file stay matched under one
        // key.
        made->programFile()->setIdentifier(identifier);
        made->programFile()->setData("maze();");
        made->setDatabaseStatus(status);
        return held(made);
    }
    // A real JPEG in the test's folder (or a folder below it), as a file address.
    QString photo(const QString& name = QStringLiteral("answer.jpg")) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        // A name such as "Ana Maria/my answer.jpg" needs its folder first, as saving an image does
        // not create one.
        QDir().mkpath(QFileInfo(path).path());
        image.save(path, "JPEG");
        return QUrl::fromLocalFile(path).toString();
    }

    std::shared_ptr<ChallengeModel> challengeWithId(const QString& identifier) {
        return store().objectForPrimaryKey<ChallengeModel>(identifier);
    }
    std::shared_ptr<ChallengeAnswerModel> answerWithId(const QString& identifier) {
        return store().objectForPrimaryKey<ChallengeAnswerModel>(identifier);
    }
    QStringList sent() const {
        QStringList lines;
        // Uses the path as it was encoded on the wire, so a test sees the exact slashes and
        // escapes.
        for (const RecordedRequest& request : service.requests()) lines << QString::fromLatin1(request.method) + " " + request.encodedPath;
        return lines;
    }
    QString crashLog() const {
        QFile file(CrashReporter::shared().logPath());
        // A log that cannot be opened, for instance because nothing was written yet, reads as an
        // empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static FakeReply challengeReply(const QString& identifier, const QString& activityId) {
        return FakeReply::json(QJsonObject{{"id", identifier}, {"activities", QJsonArray{QJsonObject{{"activity_id", activityId}}}}});
    }
    static FakeReply answerReply(const QString& identifier, qint64 order) {
        return FakeReply::json(QJsonObject{{"id", identifier}, {"order", order}});
    }
    static QString root(const QString& path) { return QStringLiteral("/api/v1") + path; }

    QObject owner;
    int told = 0;
    std::unique_ptr<SyncingChallengeController> controller;
};

}  // namespace kuldar::test
