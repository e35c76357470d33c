// Each manager that loads from the service, destroyed while each kind of load is still on the way
// (sign-out, account change, quit): the answer that comes afterwards, or the request cut off with
// its client, crashes nothing and touches nothing freed, and every load settles.
#include "app/content/records/ProgramModel.h"
#include "app/platform/Futures.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"
#include "tests/app/classes/StudentContentFixture.h"

#include <functional>

namespace kuldar::test {
namespace {

// Runs ten kinds of load against three objects that can be destroyed meanwhile, thirty cases in
// one test body. Each row of the load table names the request to hold back and a function that
// starts it. The loop scripts a held answer, starts the load, waits for the request to arrive,
// destroys one object and then releases the answer. The fixture's pointers are shared by all
// cases, so the loop rebuilds them after each one.
class LoadsInFlightTest : public StudentContentFixture {
protected:
    enum class Going { contentManager, studentContentManager, serviceClient };

    // The method and path serve twice: to script the held answer and to count the arrived
    // requests. `start` is a function so that nothing is sent before the script is in place.
    struct Load {
        const char* name;
        QByteArray method;
        QString path;  // where the request waits for its answer
        std::function<QFuture<void>()> start;
    };

    // A program of the user's as the service lists it: its file lies at `file` on the service.
    ProgramModelPtr listedProgram(qint64 status, const QString& file = "files/p1.lab") {
        ProgramModelPtr program = ProgramModel::initWithTitle("Spiral", 2, false);
        program->setIdentifier("501");
        program->setValue("program", at(file));
        // With no file held here, both the download and the copy have to ask the service for it.
        program->setProgramFile(nullptr);
        program->setDatabaseStatus(status);
        return program;
    }
    // Returns the object the store handed back, not the one passed in; `held` is filled inside the
    // write.
    ProgramModelPtr storedListedProgram(qint64 status) {
        ProgramModelPtr held;
        store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(listedProgram(status))); });
        return held;
    }

    // Only the chosen object goes. The student manager stays alive even when the content manager
    // it was built from is destroyed.
    void destroy(Going going) {
        switch (going) {
        case Going::contentManager: manager.reset(); break;
        case Going::studentContentManager: student.reset(); break;
        case Going::serviceClient: server.reset(); break;
        }
    }
};

TEST_F(LoadsInFlightTest, EachManagerDestroyedWithEachLoadOnTheWayLeavesEveryLoadSettled) {
    // The table is built once, but its functions capture `this` and read the pointers when called,
    // so they find the managers rebuilt for each case.
    const QList<Load> loads{
        {"the user's programs", "GET", "/api/v1/remixes/", [this] { return Futures::settled(manager->loadUserPrograms(nullptr, true, false)); }},
        {"the sample programs", "GET", "/api/v1/remixes/", [this] { return Futures::settled(manager->loadKuldarPrograms(nullptr, true, false)); }},
        {"a program's file", "GET", "/files/p1.lab",
         [this] { return Futures::settled(manager->downloadProgramFileForProgram(listedProgram(0))); }},
        {"a copy of a program without its file", "GET", "/files/p1.lab",
         [this] { return Futures::settled(manager->duplicateProgram(listedProgram(0), QString("Copy"))); }},
        {"an upload", "POST", "/api/v1/programs/",
         [this] { return Futures::settled(manager->saveProgram(storedListedProgram(0), {}, true)); }},
        {"the pending changes", "GET", "/api/v1/programs/501/", [this] {
             // The changed program has to be in the store before resolving starts; its identifier
             // 501 gives the path awaited in this row.
             storedListedProgram(qint64(ProgramDatabaseStatus::Changed));
             return Futures::settled(manager->resolvePendingUploads());
         }},
        {"the teacher's programs", "GET", "/api/v1/remixes/", [this] { return Futures::settled(student->loadTeacherPrograms(true)); }},
        {"the classmates' programs", "GET", "/api/v1/remixes/", [this] { return Futures::settled(student->loadClassmatesPrograms(true)); }},
        {"the learners' programs", "GET", "/api/v1/remixes/", [this] { return Futures::settled(student->loadLearnersPrograms(true)); }},
        {"a share", "POST", "/api/v1/rurorivad/QUEV42/share_program/501/",
         [this] { return Futures::settled(student->shareProgram(listedProgram(0))); }},
    };
    const QList<std::pair<Going, const char*>> goings{{Going::contentManager, "the content manager"},
                                                      {Going::studentContentManager, "the student content manager"},
                                                      {Going::serviceClient, "the service client"}};
    for (const auto& [going, goingName] : goings) {
        for (const Load& load : loads) {
            SCOPED_TRACE(std::string(goingName) + " goes during " + load.name);
            // Programs stored by an earlier case, such as the changed 501, would otherwise still
            // be there for the next load.
            store().write([&] { StoreHelpers::deleteObjectsWithNullProtect(store(), StoreHelpers::arrayFromResults(store().objects(programModelClassName))); });
            // Every answer waits after its first bytes until the test lets it go on.
            service.clearScripts();
            // Five rows wait on the same remixes path, so an old request would end the wait below
            // at once.
            service.clearRequests();
            service.script(load.method, load.path, FakeReply::inChunks("application/json", {R"({"next": null, )", R"("results": []})"}));
            const QFuture<void> loading = load.start();
            spinUntil([&] {
                queue.runUntilIdle();
                return service.count(load.method, load.path) > 0;
            });
            // The wait ends at one or more; this also catches a load that asked twice.
            ASSERT_EQ(service.count(load.method, load.path), 1) << sent().join(", ").toStdString();
            destroy(going);
            spinUntil([&] {
                service.continueHeld();
                queue.runUntilIdle();
                return loading.isFinished();
            });
            EXPECT_TRUE(loading.isFinished());
            // The next case starts with every manager made anew.
            student.reset();
            // The student manager goes before the content manager, and the new ones are built the
            // other way round: client, account layer on that client, sign-in, content manager,
            // student manager.
            manager.reset();
            server = std::make_unique<ServerManager>(*config, serviceAccounts, reachability);
            layer = std::make_unique<SharedContentAccountLayer>(&accounts, server.get());
            signIn("t0k3n");
            openManager();
            student = std::make_unique<StudentContentManager>(*manager);
        }
    }
}

}  // namespace
}  // namespace kuldar::test
