/*
 * Runs a download operation against a scripted service and checks which programs come back, what
 * their files hold and which error is reported. A test scripts a reply per file path, builds the
 * operation from stored local ids or from a program object, starts it and waits on its future. The
 * fixture's store is also the default store while a test runs, so records written by the helpers
 * and by the operation can be looked up in one place. Several ids tolerate a failed file, while a
 * lone program turns the failure into a rejected future.
 */
#include "app/content/ContentSchema.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/store/ObjectStore.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Downloads from the fake content service into a content store in the test's folder.
class DownloadFileOperationTest : public ServiceFixture {
protected:
    // The base set-up comes first because the database file is placed in the folder the base
    // provides.
    void SetUp() override {
        ServiceFixture::SetUp();
        store = ObjectStore::open(ContentSchema::configuration(folder.filePath("trov.sqlite")));
        // The default store is set as a plain pointer; ownership stays with the fixture's
        // unique_ptr.
        ObjectStore::setDefaultStore(store.get());
    }
    // Undoes the set-up in reverse. The default pointer is cleared before the store is destroyed,
    // as it would otherwise dangle, and the base goes last.
    void TearDown() override {
        ObjectStore::setDefaultStore(nullptr);
        store.reset();
        ServiceFixture::TearDown();
    }

    // A program whose file lies at "/files/<localId>.lab" on the fake.
    ProgramModelPtr program(const QString& localId) {
        // Builds a program that is not in any store yet. Title, identifier and description are
        // derived from the local id, so two programs never share names by accident and a mixed-up
        // file shows at once.
        ProgramModelPtr made = ProgramModel::initWithTitle("Title " + localId, 0, false);
        made->setLocalId(localId);
        made->setIdentifier("id-" + localId);
        made->setContentDescription("About " + localId);
        made->setProgram(at("files/" + localId + ".lab"));
        return made;
    }
    // Returns the object that addOrUpdate gives back, not the one passed in, so that tests work on
    // the record the store holds.
    ProgramModelPtr stored(const QString& localId) {
        ProgramModelPtr held;
        store->write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store->addOrUpdate(program(localId))); });
        return held;
    }
    void serve(const QString& localId, FakeReply reply) { service.script("GET", "/files/" + localId + ".lab", std::move(reply)); }
    // A program file as the service keeps it, under names of its own.
    static QByteArray lab(const QStringList& without = {}, const QJsonObject& extra = {}) {
        // Identifier, name and summary differ on purpose from what program() sets. A program
        // linked to this file must show its own values there, and data is the one value expected
        // to come through as sent.
        QJsonObject file{{"identifier", "elsewhere"}, {"name", "Downloaded"}, {"summary", "theirs"}, {"data", "<xml/>"}};
        // Removals run before additions, so a key given in both ends up present with the added
        // value. For example, lab({"data"}) yields a file with identifier, name and summary alone.
        for (const QString& key : without) file.remove(key);
        for (auto field = extra.begin(); field != extra.end(); ++field) file.insert(field.key(), field.value());
        return QJsonDocument(file).toJson();
    }
    static FakeReply good() { return FakeReply::raw(200, "application/octet-stream", lab()); }

    // The operation has to be started before anything waits on its future, so both steps are kept
    // together here.
    QFuture<QList<ProgramModelPtr>> start(const std::shared_ptr<DownloadFileOperation>& operation) {
        operation->start();
        return operation->promise();
    }
    // Compares the file with the program itself rather than with literals, so it serves for any
    // local id. Only data is checked against the text that lab() sends.
    static void expectFileTakesTheProgramsNames(const ProgramModel& program) {
        const ProgramFileModelPtr file = program.programFile();
        // A failed ASSERT leaves this helper but not the test that called it; it is here to keep
        // the lines below from dereferencing null.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->name(), program.title());
        EXPECT_EQ(file->programDescription(), program.contentDescription());
        EXPECT_EQ(file->identifier(), program.identifier());
        EXPECT_EQ(file->localId(), program.localId());
        EXPECT_EQ(file->data(), "<xml/>");
    }

    // Owns the store for one test; the default store refers to this same object.
    std::unique_ptr<ObjectStore> store;
};

// Four ids go in and two programs come out: "gone" was never stored, and the 404 for p3 drops that
// program without failing the whole. The results keep the order of the ids, p1 before p2.
TEST_F(DownloadFileOperationTest, OfSeveralStoredProgramsThoseWhoseFileCameAreLinkedAndTheFailureIsDropped) {
    stored("p1");
    stored("p2");
    stored("p3");
    serve("p1", good());
    // Same body as p1 under another content type, which shows that text/plain is accepted as well
    // as application/octet-stream.
    serve("p2", FakeReply::raw(200, "text/plain", lab()));
    serve("p3", FakeReply::raw(404, "text/html", "missing"));

    auto operation = std::make_shared<DownloadFileOperation>(QStringList{"p1", "gone", "p2", "p3"}, "ProgramModel", *server);
    const QList<ProgramModelPtr> programs = valueOf(start(operation));

    ASSERT_EQ(programs.size(), 2);
    EXPECT_EQ(programs[0]->localId(), "p1");
    EXPECT_EQ(programs[1]->localId(), "p2");
    for (const ProgramModelPtr& program : programs) {
        SCOPED_TRACE(program->localId()->toStdString());
        EXPECT_NE(program->store(), nullptr);
        expectFileTakesTheProgramsNames(*program);
        EXPECT_NE(store->objectForPrimaryKey<ProgramFileModel>(*program->localId()), nullptr);
    }
    // Counts p1, p2 and p3: a program whose download fails stays in this list although it is
    // absent from the result.
    EXPECT_EQ(operation->programsToDownloadFiles().size(), 3) << "an identifier not in the store is skipped";
    // One request per program found, so "gone" costs no request.
    EXPECT_EQ(service.requests().size(), 3);
    EXPECT_EQ(store->objectForPrimaryKey<ProgramFileModel>("p3"), nullptr);
    EXPECT_TRUE(operation->isFinished());
}

// With a single id there is no other program to return, so the failure is passed on instead of
// being dropped as p3 was above.
TEST_F(DownloadFileOperationTest, OneStoredProgramWhoseFileFailsRejectsWithItsError) {
    stored("p1");
    serve("p1", FakeReply::dropConnection());
    const std::optional<Error> error = failureOf(start(std::make_shared<DownloadFileOperation>(QStringList{"p1"}, "ProgramModel", *server)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), HttpClient::errorDomain) << "a network failure comes unchanged";
}

// Walks one unstored program through a good reply, eight replies that end in the lab error and a
// dropped connection. The domain in a case tells which kind of error is expected.
TEST_F(DownloadFileOperationTest, ASingleProgramGetsItsFileOrTheLabErrorOrTheNetworksError) {
    const QString labError = "This program could not be loaded. It must be a properly formatted .lab file.";
    struct Case {
        const char* name;
        FakeReply reply;
        std::optional<QString> domain;  // none: the program gets its file
    };
    // The refused content type and the refused status carry a complete program file, so nothing
    // but the header or the status can cause the error. The cases without a key each lack one key
    // and are otherwise whole.
    const QList<Case> cases = {
        {"a program file", good(), std::nullopt},
        {"not JSON", FakeReply::raw(200, "application/json", "{ not"), "DownloadFileOperation"},
        {"a JSON list", FakeReply::raw(200, "application/json", "[1, 2]"), "DownloadFileOperation"},
        {"without data", FakeReply::raw(200, "text/plain", lab({"data"})), "DownloadFileOperation"},
        {"without identifier", FakeReply::raw(200, "text/plain", lab({"identifier"})), "DownloadFileOperation"},
        {"without name", FakeReply::raw(200, "text/plain", lab({"name"})), "DownloadFileOperation"},
        {"a structure where text belongs", FakeReply::raw(200, "text/plain", lab({}, {{"images", "many"}})), "DownloadFileOperation"},
        {"a refused content type", FakeReply::raw(200, "text/html", lab()), "DownloadFileOperation"},
        {"a refused status", FakeReply::raw(500, "application/json", lab()), "DownloadFileOperation"},
        {"a dropped connection", FakeReply::dropConnection(), HttpClient::errorDomain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case scripts the same path, so earlier replies are cleared first and cannot answer
        // for this case.
        service.clearScripts();
        serve("single", c.reply);
        const ProgramModelPtr single = program("single");
        // Kept to show below that a failed download leaves the program with the very same file
        // object.
        const ProgramFileModelPtr fileBefore = single->programFile();
        auto operation = std::make_shared<DownloadFileOperation>(single, *server);
        QFuture<QList<ProgramModelPtr>> done = start(operation);
        // Waits for the end and gives no error on success, which is why done.result() may be read
        // further down.
        const std::optional<Error> error = failureOf(done);
        EXPECT_TRUE(operation->isFinished());
        if (!c.domain) {
            ASSERT_FALSE(error) << error->what();
            EXPECT_EQ(done.result(), QList<ProgramModelPtr>{single});
            expectFileTakesTheProgramsNames(*single);
            EXPECT_EQ(store->objects("ProgramFileModel").count(), 0) << "a program not stored keeps its file to itself";
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), *c.domain);
        // Code and message are fixed for the lab error alone; the network's error is checked by
        // its domain only.
        if (*c.domain == DownloadFileOperation::errorDomain) {
            EXPECT_EQ(error->code(), -1);
            EXPECT_EQ(error->message(), labError);
        }
        EXPECT_EQ(single->programFile(), fileBefore);
    }
}

TEST_F(DownloadFileOperationTest, AProgramWithoutAFileAddressGetsTheLabErrorWithoutAsking) {
    // A null address and one of blanks count alike as no address. The service has no script here,
    // and the check after the loop shows that it was not asked.
    for (const QString& address : {QString(), QStringLiteral("  ")}) {
        const ProgramModelPtr single = program("single");
        single->setProgram(address);
        const std::optional<Error> error = failureOf(start(std::make_shared<DownloadFileOperation>(single, *server)));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), DownloadFileOperation::errorDomain);
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

// Takes the program object instead of an id. Because the object is held by the store, its file
// must be found there too, under the same local id; an unstored program leaves no file record.
TEST_F(DownloadFileOperationTest, AStoredProgramDownloadedAloneIsLinkedInTheStore) {
    const ProgramModelPtr held = stored("held");
    serve("held", good());
    const QList<ProgramModelPtr> programs = valueOf(start(std::make_shared<DownloadFileOperation>(held, *server)));
    ASSERT_EQ(programs, QList<ProgramModelPtr>{held});
    expectFileTakesTheProgramsNames(*held);
    EXPECT_NE(store->objectForPrimaryKey<ProgramFileModel>("held"), nullptr);
}

}  // namespace
