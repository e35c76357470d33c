/*
 * Sets up the learner's side of the program lists for tests and takes it down again in a fixed
 * order. SetUp installs the student content manager and the scenes as shared objects; TearDown
 * removes the screens first, then what they were using. The tests choose the service's replies
 * with routeLists(), built from page() and remix(), and then use settleUntil() to run the pending
 * work until the state they want is reached. Programs put into the store stay there within a test
 * until removeStoredPrograms() is called.
 */
#pragma once

#include "app/classes/StudentContentManager.h"
#include "app/classes/programs/StudentProgramsScenes.h"
#include "app/program/canvas/CanvasContainerServices.h"
#include "app/platform/Futures.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/classes/RecordingHeaderActions.h"
#include "tests/app/programs/NoCanvasServices.h"
#include "tests/app/programs/screens/ProgramListsFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {

// A class-code learner (class "QUEV42") over the programs lists' fixture: the real content manager
// and store, the student content manager on the fake content service, the learner's program
// screens from their scenes, and a program screen that needs no robot.
class StudentProgramsFixture : public ProgramListsFixture {
protected:
    // The base class comes first, because the student manager is built on its content manager. The
    // class code is set before any screen or list exists, so their first load already has it.
    void SetUp() override {
        ProgramListsFixture::SetUp();
        Analytics::setShared(classroomVocabulary());
        accounts.setCurrentClassCode(QStringLiteral("QUEV42"));
        student = std::make_unique<StudentContentManager>(*manager);
        // Only a plain pointer is handed over and the fixture stays the owner, so TearDown has to
        // take it back before the manager is freed.
        StudentContentManager::installShared(student.get());
        SceneRegistry& registry = SceneRegistry::shared();
        StudentProgramsScenes::registerScenes(registry);
        // The factory captures this fixture and hands out the addresses of its members. The
        // registry is shared between tests, so it must be cleared before the fixture goes.
        registry.registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier, [this] {
            CanvasContainerServices services;
            services.robot = &canvasRobot;
            services.content = &canvasContent;
            return new CanvasContainerViewController(services);
        });
    }
    // The order matters. The window and its screens go first, and the deferred deletes are run
    // while the student manager still exists. Then the shared pointer is cleared, the manager
    // freed and the scene factories dropped. The base class, which owns the content manager
    // underneath, comes last.
    void TearDown() override {
        ProgressHud::dismiss();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StudentContentManager::installShared(nullptr);
        student.reset();
        SceneRegistry::shared().clear();
        ProgramListsFixture::TearDown();
    }

    // Names the pages, events, property keys and values that the classroom tests use. A test that
    // expects a further event or value needs it added here as well.
    static std::shared_ptr<const Analytics> classroomVocabulary() {
        const QVariantMap pages{{"page", "Page"},
                                {"viewed", "Viewed"},
                                {"classroomMyPrograms", "Classroom My Programs"},
                                {"classroomResources", "Classroom Resources"},
                                {"classroomClassmates", "Classroom Classmates"}};
        const QVariantMap events{{"newProgramCreated", "New Program Created"}, {"classroomSharedProgram", "Classroom Shared Program"}};
        const QVariantMap keys{{"from", "From"}, {"type", "Type"}};
        const QVariantMap values{{"addButtonDemo", "Add Button Demo"}, {"virtual", "Virtual"}, {"block", "Block"}, {"draw", "Draw"},
                                 {"text", "Text"}, {"teacher", "Teacher"}, {"classmates", "Classmates"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // A page of the class lists' reply.
    static QJsonObject page(const QJsonArray& results, const QString& next = {}) {
        return {{"count", results.size()}, {"next", next.isEmpty() ? QJsonValue() : QJsonValue(next)}, {"previous", QJsonValue()},
                {"results", results}};
    }
    // Leaves the owner's field out altogether when no owner is given, instead of sending an empty
    // one.
    static QJsonObject remix(const QString& id, const QString& title, const QString& owner = {}) {
        QJsonObject program{{"id", id}, {"title", title}, {"program_type", "block"}, {"public", false}};
        if (!owner.isEmpty()) program.insert("kid_or_parent", owner);
        return program;
    }

    // The service's lists by query: the learner's own programs (`own`), the class lists the
    // fixture's unless `classLists` is given.
    void routeLists(const QJsonArray& own, const std::optional<QJsonObject>& classLists = std::nullopt) {
        service.route("GET", "/api/v1/remixes/", [own, classLists, this](const RecordedRequest& request) {
            if (request.query.hasQueryItem("is_my")) return FakeReply::json(page(own));
            if (classLists) return FakeReply::json(*classLists);
            return fixtureReply(request);
        });
    }
    // The file name contains the encoded query exactly as it was sent, so the same parameters in
    // another order find no file and get a 404.
    FakeReply fixtureReply(const RecordedRequest& request) {
        QFile file(FakeContentService::defaultFixtures() + "/api/v1/remixes/GET@" + request.query.toString(QUrl::FullyEncoded) + ".json");
        if (!file.open(QIODevice::ReadOnly)) return FakeReply::serviceError(404, 404, "Not found.");
        QByteArray body = file.readAll();
        QString base = service.baseUrl();
        // The last character of the service's address is dropped before it goes in for each
        // {{base}}, so that addresses in the body lead back to this run's service.
        base.chop(1);
        body.replace("{{base}}", base.toUtf8());
        return FakeReply::jsonText(body);
    }
    // The minute is lowered before it is used, so from 30 the programs get 09:20, 09:10 and 09:00:
    // Alpha is the newest and Gamma the oldest. The minute is padded to two digits, or the last
    // time would not be a valid date.
    static QJsonArray ownThree() {
        QJsonArray three;
        int minute = 30;
        for (const auto& [title, id] : {std::pair{"Alpha", "a1"}, {"Beta", "b2"}, {"Gamma", "c3"}})
            three.append(QJsonObject{{"id", id}, {"title", title}, {"public", false}, {"program_type", "text"},
                                     {"modified_date", QStringLiteral("2026-01-01T09:%1:00Z").arg(minute -= 10, 2, 10, QLatin1Char('0'))}});
        return three;
    }
    void removeStoredPrograms() {
        store().write([&] {
            const StoreResults programs = store().objects(programModelClassName);
            // The records are gathered before the first is deleted, so the loop over the results
            // does not depend on whether they shrink while it runs.
            QList<RecordPtr> all;
            for (qsizetype i = 0; i < programs.count(); ++i) all << programs.at(i);
            for (const RecordPtr& program : all) store().deleteObject(program);
        });
    }
    // Runs the queue and the loop until the condition holds.
    void settleUntil(const std::function<bool()>& condition) {
        runUntil(condition);
        settle();
    }

    NoCanvasRobot canvasRobot;
    NoCanvasContent canvasContent;
    // Null once TearDown has run, and refers to the base class's content manager, so it must not
    // outlive it.
    std::unique_ptr<StudentContentManager> student;
};

}  // namespace kuldar::test
