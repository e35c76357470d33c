// The two program lists over the fake content service: pages, the query, what is stored, the
// files and thumbnails that follow, and what happens offline, signed out or at sign-out.
#include "app/content/ProgramSending.h"
#include "app/content/SampleProgramOperation.h"
#include "app/content/UserProgramsListing.h"
#include "app/content/UserProgramsOperation.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/Resources.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Both constants are compared as whole strings with the query a request carried, so the order of
// the parameters counts as well as their values. The constants and the extended queries further
// down give them alphabetically, apart from a page number that a next link already held.
const QString samplesQuery = "by_partner=true&featured=true&kind=program&order_by=featured";
const QString userQuery = "order_by=modified_date_recent&virtual_env=true";

// Drives the sample list and the user's list through the content manager, then checks three things
// against each other: what the load resolved to, what the store holds, and which requests the fake
// service recorded. The helpers wrap one load each and wait for its result or its error. A result
// does not wait for everything a load sets going, so tests spin the queues before they count
// thumbnail requests or the files of a user page.
class ProgramListsTest : public ServiceContentFixture {
protected:
    void SetUp() override {
        ServiceContentFixture::SetUp();
        Resources::use(KQ_SOURCE_RESOURCES);
    }

    // Reads the store and not the manager's lists, and sorts by title, so an expected list must be
    // written alphabetically whatever order the records were added in.
    QStringList titles(const QString& className) {
        QStringList found;
        const StoreResults all = store().objects(className).sorted({{"title"}});
        for (qsizetype index = 0; index < all.count(); ++index) found << all.at(index)->value("title").toString();
        return found;
    }
    template <class Program>
    static QStringList titlesOf(const QList<std::shared_ptr<Program>>& programs) {
        QStringList found;
        for (const auto& program : programs) found << program->title().value_or("<none>");
        return found;
    }
    // The pages asked of a path, with their queries as sent.
    QStringList queriesTo(const QString& path) const {
        QStringList found;
        for (const RecordedRequest& request : service.requests())
            if (request.path == path && request.method == "GET") found << request.query.toString(QUrl::FullyEncoded);
        return found;
    }
    ContentManager::SamplePrograms loadSamples(bool force, bool applyDefault = true) {
        return valueOf(manager->loadKuldarPrograms(nullptr, force, applyDefault));
    }
    // A load that succeeds yields an error of domain "none" and code 0, so the comparison that
    // follows fails with a readable value instead of reading an empty optional.
    Error samplesFailure(bool force, bool applyDefault = true) {
        return failureOf(manager->loadKuldarPrograms(nullptr, force, applyDefault)).value_or(Error("none", 0));
    }
    // In the pages scripted here, true means that the page carried a next link, even when its
    // results were empty. hasMoreUserPrograms() is the stricter answer, since an empty page turns
    // it false.
    bool loadMine(bool force, bool useNext = false) { return valueOf(manager->loadUserPrograms(nullptr, force, useNext)); }
    Error mineFailure(bool force, bool useNext = false) {
        return failureOf(manager->loadUserPrograms(nullptr, force, useNext)).value_or(Error("none", 0));
    }
    // Runs the queues until the downloads queued after a user page are through.
    void settleDownloads() {
        // Running the queue once is not enough, because a download ends only when its reply has
        // arrived; the queue is run again on each turn until no download operation is left. Counts
        // of file requests made before this could be too low.
        spinUntil([&] {
            queue.runUntilIdle();
            return manager->downloadFileQueue().operationCount() == 0;
        });
    }
    // Gives the program and its file the same identifier and derives the code from the title, so a
    // test can tell whether a merge touched the file: "Listed" holds "code of Listed". What comes
    // back is the record addOrUpdate returned, so later changes of status or an invalidation can
    // be read from it directly.
    ProgramModelPtr storedProgram(const QString& identifier, qint64 status, const QString& title) {
        ProgramModelPtr program = ProgramModel::initWithTitle(title, 2, false);
        program->setIdentifier(identifier);
        program->programFile()->setIdentifier(identifier);
        program->programFile()->setData("code of " + title);
        program->setDatabaseStatus(status);
        ProgramModelPtr held;
        store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
        return held;
    }

};

TEST_F(ProgramListsTest, SamplePagesAreStoredWithTheirFilesAndTheTutorial) {
    const ContentManager::SamplePrograms first = loadSamples(true);
    ASSERT_TRUE(first);
    // The load resolves to the samples of the page alone. The tutorial is put into the store
    // beside them and is therefore in the store's titles below but not in this list.
    EXPECT_EQ(titlesOf(*first), (QStringList{"Light show", "Square dance"})) << "every loaded sample got its file";
    EXPECT_EQ(queriesTo("/api/v1/remixes/"), QStringList{samplesQuery});
    EXPECT_TRUE(manager->hasMoreKudlarPrograms());
    EXPECT_EQ(titles("SampleProgramModel"), (QStringList{"Blocks Canvas Tutorial", "Light show", "Square dance"}));
    const auto light = SampleProgramModel::programFromIdentifier("301");
    ASSERT_TRUE(light && light->programFile());
    EXPECT_EQ(light->contentType(), ProgramModel::ContentTypeSample);
    EXPECT_EQ(light->programFile()->name(), "Light show");
    EXPECT_EQ(light->programFile()->localId(), light->localId());
    EXPECT_EQ(service.count("GET", "/files/samples/301/"), 1);
    // The thumbnails go to the image cache alongside.
    spinUntil([&] {
        // The load does not wait for thumbnails, so the queue is run until both requests were
        // seen. At least one request is asked for, not exactly one.
        queue.runUntilIdle();
        return service.count("GET", "/files/thumbs/301.png") >= 1 && service.count("GET", "/files/thumbs/302.png") >= 1;
    });

    // The next page follows the link as given, and is appended.
    const ContentManager::SamplePrograms both = loadSamples(false);
    ASSERT_TRUE(both);
    EXPECT_EQ(titlesOf(*both), (QStringList{"Light show", "Square dance", "Maze runner"}));
    EXPECT_EQ(queriesTo("/api/v1/remixes/").last(), samplesQuery + "&page=2");
    EXPECT_EQ(titlesOf(*manager->kuldarPrograms()), (QStringList{"Light show", "Square dance", "Maze runner"}));
    EXPECT_FALSE(manager->hasMoreKudlarPrograms());

    // No further page: nothing is asked.
    service.clearRequests();
    EXPECT_EQ(loadSamples(false), std::nullopt);
    EXPECT_TRUE(service.requests().isEmpty());

    // Forced: the stored samples are replaced by the first page (the tutorial put back).
    EXPECT_EQ(titlesOf(*loadSamples(true)), (QStringList{"Light show", "Square dance"}));
    EXPECT_EQ(titles("SampleProgramModel"), (QStringList{"Blocks Canvas Tutorial", "Light show", "Square dance"}));
    // Before the forced load four files were stored: the tutorial's and those of the three samples
    // from both pages. Three are left, for the tutorial and the two samples of the first page; any
    // file left behind by a replaced sample would raise the count.
    EXPECT_EQ(store().objects("ProgramFileModel").count(), 3) << "the replaced samples' files went with them";
}

TEST_F(ProgramListsTest, AFilterAndTheListsOwnFlagsMakeTheSampleQuery) {
    service.script("GET", "/api/v1/remixes/", FakeReply::json(QJsonObject{{"results", QJsonArray()}}));
    FilterModel filter;
    filter.sortByArray = {SortByModel(QStringLiteral("modified_desc"))};
    // These choices contradict the list's own kind=program and featured=true and must not show in
    // the query. The sort does replace order_by=featured, and the program type "draw" is sent as
    // program_type=2.
    filter.filterByArray = {FilterByModel(QStringLiteral("x"), QStringLiteral("kind"), QStringLiteral("activity")),
                            FilterByModel(QStringLiteral("x"), QStringLiteral("featured"), QStringLiteral("false"))};
    filter.programType = QStringLiteral("draw");
    valueOf(manager->loadKuldarPrograms(&filter, true, false));
    EXPECT_EQ(queriesTo("/api/v1/remixes/"),
              QStringList{"by_partner=true&featured=true&kind=program&order_by=modified_desc&program_type=2"})
        << "the list's own flags win over filter choices";
}

TEST_F(ProgramListsTest, SampleFailuresApplyTheDefaultProgramAndPassTheErrorOn) {
    reachability.reachable = false;
    // Offline, the load fails before any request is made, yet the default program is still
    // applied, so the list has something to show without a network.
    const Error offline = samplesFailure(true);
    EXPECT_EQ(offline.domain(), ServerManager::errorDomain);
    EXPECT_EQ(offline.code(), ServerManager::NoNetwork);
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(titles("SampleProgramModel"), QStringList{"Blocks Canvas Tutorial"});
    reachability.reachable = true;

    // Each call needs the tutorial in the store, which the offline load above or the previous call
    // has put there. It is deleted first, so finding it afterwards proves that this very failure
    // applied it again.
    const auto failingWith = [&](FakeReply reply) {
        store().write([&] { store().deleteObject(SampleProgramModel::programFromIdentifier("tutorial")); });
        service.script("GET", "/api/v1/remixes/", std::move(reply));
        const Error error = samplesFailure(true);
        EXPECT_TRUE(titles("SampleProgramModel").contains("Blocks Canvas Tutorial")) << "applied before the error is passed on";
        return error;
    };
    EXPECT_EQ(failingWith(FakeReply::serviceError(500, 9, "Down for maintenance")).message(), "Down for maintenance");
    EXPECT_EQ(titles("SampleProgramModel"), QStringList{"Blocks Canvas Tutorial"}) << "a failed page keeps what was stored";
    // The page has the right outer shape but its results are numbers, not objects. The whole load
    // fails with Unknown, as it does for the reply below that is an array at its top level.
    const Error nonObjects = failingWith(FakeReply::json(QJsonObject{{"next", QJsonValue()}, {"results", QJsonArray{1, 2}}}));
    EXPECT_EQ(nonObjects.domain(), ServerManager::errorDomain);
    EXPECT_EQ(nonObjects.code(), ServerManager::Unknown);
    EXPECT_EQ(failingWith(FakeReply::json(QJsonArray{1})).code(), ServerManager::Unknown);

    // One sample whose file is no program file: the download's error comes back, the sample stays.
    const QJsonObject page{{"next", QJsonValue()},
                           {"results", QJsonArray{QJsonObject{{"id", "400"}, {"title", "Broken"}, {"program", at("files/broken/")}}}}};
    // The reply is valid JSON, so the failure comes from its content and not from the transfer.
    // The error's domain tells a failed file from a failed page: DownloadFileOperation here, the
    // server manager's domain above.
    service.script("GET", "/files/broken/", FakeReply::json(QJsonObject{{"hello", "world"}}));
    const Error broken = failingWith(FakeReply::json(page));
    EXPECT_EQ(broken.domain(), "DownloadFileOperation");
    EXPECT_EQ(titles("SampleProgramModel"), (QStringList{"Blocks Canvas Tutorial", "Broken"}));
}

TEST_F(ProgramListsTest, ANextLinkToAnotherServerIsRefusedAndEndsThePaging) {
    FakeContentService other;
    ASSERT_GT(other.listen(), 0);
    service.script("GET", "/api/v1/remixes/",
                   FakeReply::json(QJsonObject{{"next", other.apiRoot() + "/remixes/?page=2"}, {"results", QJsonArray()}}));
    // This page needs a program in it: a user page with empty results ends the paging by itself,
    // and the foreign link would then never be tried.
    service.script("GET", "/api/v1/programs/",
                   FakeReply::json(QJsonObject{{"next", other.apiRoot() + "/programs/?page=2"},
                                               {"results", QJsonArray{QJsonObject{{"id", "9"}, {"title", "Mine"}}}}}));
    signIn("t0k3n");
    loadSamples(true, false);
    EXPECT_TRUE(loadMine(true));

    // The first pages came from the expected server and loaded normally. Only these two calls
    // follow the stored next links, so the refusal happens when a link is used, not when the page
    // naming it arrives.
    const Error samples = samplesFailure(false, false);
    const Error mine = mineFailure(false, true);
    EXPECT_EQ(samples.domain(), ServerManager::errorDomain);
    EXPECT_EQ(samples.code(), ServerManager::Unknown);
    EXPECT_EQ(mine.code(), ServerManager::Unknown);
    EXPECT_TRUE(other.requests().isEmpty()) << "the token never reaches another server";
}

TEST_F(ProgramListsTest, TheUsersPagesAreMergedAndTheirFilesFetched) {
    signIn("t0k3n");
    EXPECT_TRUE(manager->hasMoreUserPrograms()) << "nothing loaded yet";
    // A program changed here keeps its changes; one in step takes the service's fields.
    const ProgramModelPtr changed = storedProgram("201", qint64(ProgramDatabaseStatus::Changed), "Zigzag, edited here");
    const ProgramModelPtr inStep = storedProgram("202", qint64(ProgramDatabaseStatus::InSync), "Old circle");
    // Copied before the load, because the merge writes into the stored record. The comparison
    // below then shows that the record kept its local id while taking the service's fields.
    const QString inStepLocalId = *inStep->localId();
    // A tutorial an earlier version kept among the user's programs goes.
    storedProgram("tutorial", qint64(ProgramDatabaseStatus::InSync), "Old tutorial");

    // Unforced with nothing loaded: the first page, forced.
    EXPECT_TRUE(loadMine(false));
    settleDownloads();
    EXPECT_EQ(queriesTo("/api/v1/programs/"), QStringList{userQuery});
    EXPECT_EQ(service.requests().first().header("Authorization"), "Token t0k3n");
    // The manager's list shows the service's titles even for the program edited here, while the
    // store keeps the local title: 201 is "My zigzag" in the list and "Zigzag, edited here" in the
    // store.
    EXPECT_EQ(titlesOf(manager->userPrograms()->results()), (QStringList{"My zigzag", "My circle"}));
    EXPECT_EQ(titles("ProgramModel"), (QStringList{"My circle", "Zigzag, edited here"}));
    EXPECT_EQ(changed->title(), "Zigzag, edited here");
    EXPECT_EQ(changed->programFile()->data(), "code of Zigzag, edited here");
    EXPECT_EQ(service.count("GET", "/files/programs/201/"), 0) << "a program with changes here keeps its file";
    const auto circle = ProgramModel::programFromIdentifier("202");
    EXPECT_EQ(circle->localId(), inStepLocalId);
    EXPECT_EQ(circle->programType(), "draw");
    EXPECT_EQ(service.count("GET", "/files/programs/202/"), 1) << "forced: files fetched again";
    EXPECT_EQ(circle->programFile()->data().value_or("").contains("strokes"), true);
    EXPECT_TRUE(manager->hasMoreUserPrograms());

    // The next page, with the query again.
    EXPECT_FALSE(loadMine(false, true));
    settleDownloads();
    // The link brings page=2 and the list's query is added behind it. The samples' next link is
    // followed as given instead, because it already holds the whole query.
    EXPECT_EQ(queriesTo("/api/v1/programs/").last(), "page=2&" + userQuery);
    const auto loop = ProgramModel::programFromIdentifier("203");
    ASSERT_TRUE(loop);
    EXPECT_FALSE(loop->localId().value_or("").isEmpty());
    EXPECT_EQ(loop->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_TRUE(loop->programFile());
    // The count is still the one from the forced first page. The unforced page fetched the file of
    // 203, which had none here, and left 202 alone.
    EXPECT_EQ(service.count("GET", "/files/programs/202/"), 1) << "unforced: only files missing here";
    EXPECT_FALSE(manager->hasMoreUserPrograms());
}

TEST_F(ProgramListsTest, AClassCodeLearnersProgramsAreTheClasssRemixesOfTheirOwn) {
    signIn("t0k3n");
    // With a class code set, the same call goes to the remixes path with is_my=1 in front of the
    // usual query, and the programs path is not asked at all.
    accounts.setCurrentClassCode(QStringLiteral("CLASS-7"));
    EXPECT_FALSE(loadMine(true));
    EXPECT_EQ(queriesTo("/api/v1/remixes/"), QStringList{"is_my=1&" + userQuery});
    EXPECT_TRUE(queriesTo("/api/v1/programs/").isEmpty());
    EXPECT_EQ(titles("ProgramModel"), QStringList{"Class robot dance"});
}

TEST_F(ProgramListsTest, TheUsersListWaitsForWhatIsPendingAndEndsOnEmptyResults) {
    signIn("t0k3n");
    storedProgram("55", qint64(ProgramDatabaseStatus::Changed), "Edited");
    // The pass first asks for the service's copy, dated 2001 here, and then goes on to PATCH the
    // local change. That PATCH is scripted to fail with 500, so the test covers a pass that ran
    // and did not succeed.
    service.script("GET", "/api/v1/programs/55/", FakeReply::json(QJsonObject{{"id", "55"}, {"modified_date", "2001-01-01T00:00:00.00000Z"}}));
    service.script("PATCH", "/api/v1/programs/55/", FakeReply::serviceError(500, 9, "no"));
    // A next link together with empty results: the load still resolves to true because of the
    // link, but hasMoreUserPrograms() turns false, so a caller that checks it does not page on
    // through nothing.
    service.script("GET", "/api/v1/programs/", FakeReply::json(QJsonObject{{"next", "x"}, {"results", QJsonArray()}}));
    EXPECT_TRUE(loadMine(true)) << "a failed pass is ignored";
    EXPECT_EQ(service.count("PATCH", "/api/v1/programs/55/"), 1) << "the pass ran before the load resolved";
    EXPECT_FALSE(manager->hasMoreUserPrograms()) << "no programs: no more pages";
}

TEST_F(ProgramListsTest, OfflineOrSignedOutTheUsersListFailsAndTheStoreStays) {
    storedProgram("201", qint64(ProgramDatabaseStatus::InSync), "Kept");
    // Being signed out is reported as NoNetwork although the service is reachable; the second half
    // gives the same code for a signed-in user who is offline. Callers cannot tell the two apart
    // by the code.
    const Error signedOut = mineFailure(true);
    EXPECT_EQ(signedOut.code(), ServerManager::NoNetwork);
    // Before any load this is true, as the test of merged pages shows. A failed load turns it
    // false, even though no page was ever received.
    EXPECT_FALSE(manager->hasMoreUserPrograms());
    signIn("t0k3n");
    reachability.reachable = false;
    EXPECT_EQ(mineFailure(false).code(), ServerManager::NoNetwork);
    EXPECT_FALSE(manager->hasMoreUserPrograms());
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(titles("ProgramModel"), QStringList{"Kept"});
}

TEST_F(ProgramListsTest, ASignOutDuringTheRequestFailsTheLoadAsCancelled) {
    signIn("t0k3n");
    const QByteArray page = R"({"next": null, "results": [{"id": "9", "title": "Late"}]})";
    // The reply is held back until continueHeld(), which keeps the request open while the sign-out
    // happens.
    service.script("GET", "/api/v1/programs/", FakeReply::inChunks("application/json", {page}));
    // Called directly and not through loadMine(), which would wait for a result that cannot come
    // while the reply is held.
    QFuture<bool> load = manager->loadUserPrograms(nullptr, true, false);
    // Waits until the request has reached the service. Clearing the data earlier would test a load
    // that had not sent anything, which is a different case.
    spinUntil([&] {
        queue.runUntilIdle();
        return service.count("GET", "/api/v1/programs/") == 1;
    });
    // Must come before the reply is released: the page then arrives for a user who is already
    // gone, and its program "Late" must not get into the store.
    manager->clearData();
    service.continueHeld();
    const std::optional<Error> error = failureOf(load);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ServerManager::Cancelled);
    EXPECT_TRUE(titles("ProgramModel").isEmpty()) << "nothing of the page is stored";
    EXPECT_EQ(manager->userPrograms(), nullptr);
}

// A forced page that is a whole listing starts the list again in one transaction: programs in
// step that it does not list go with their files, a listed one keeps its localId, the tutorial and
// unsent work stay, and what an earlier run left being sent waits to be sent again. Unforced,
// nothing goes.
TEST_F(ProgramListsTest, AForcedPageReplacesTheProgramsInStepAndKeepsWhatWaits) {
    for (const bool forced : {false, true}) {
        // Both rounds start from an empty store. Programs and files are deleted separately, so
        // that neither kind is carried over and the file counts below belong to this round alone.
        store().write([&] {
            for (const char* className : {"ProgramModel", "ProgramFileModel"})
                StoreHelpers::deleteObjectsWithNullProtect(store(), StoreHelpers::arrayFromResults(store().objects(className)));
        });
        const ProgramModelPtr listed = storedProgram("301", qint64(ProgramDatabaseStatus::InSync), "Listed");
        const QString listedLocalId = *listed->localId();
        const ProgramModelPtr unlisted = storedProgram("302", qint64(ProgramDatabaseStatus::InSync), "Unlisted");
        const ProgramModelPtr tutorial = storedProgram("tutorial", qint64(ProgramDatabaseStatus::InSync), "Tutorial");
        const ProgramModelPtr edited = storedProgram("303", qint64(ProgramDatabaseStatus::Changed), "Edited");
        const ProgramModelPtr dropped = storedProgram("304", qint64(ProgramDatabaseStatus::Deleted), "Dropped");
        // Stored as Uploading without going through ProgramSending, like a program whose upload an
        // earlier run never finished. 306 below reaches the same status through markStatus, and
        // that is the only difference the merge has to go by.
        const ProgramModelPtr leftSending = storedProgram("305", qint64(ProgramDatabaseStatus::Uploading), "Left sending");
        const ProgramModelPtr sendingNow = storedProgram("306", qint64(ProgramDatabaseStatus::InSync), "Sending now");
        ProgramSending::markStatus(sendingNow, qint64(ProgramDatabaseStatus::Uploading));
        const QJsonObject page{{"next", QJsonValue()}, {"results", QJsonArray{QJsonObject{{"id", "301"}, {"title", "Listed (service)"}}}}};

        UserProgramsListing listing;
        // Merges the page directly, without a request. Its next link is null, so this one page is
        // the whole listing. The unforced round passes no listing, and nothing may be removed
        // then.
        UserProgramsOperation::mergePage(*ProgramContainerModel::fromJson(page), forced, forced ? &listing : nullptr);

        EXPECT_EQ(unlisted->isInvalidated(), forced);
        EXPECT_EQ(store().objects("ProgramFileModel", "identifier == %@", {"302"}).count(), forced ? 0 : 1);
        EXPECT_FALSE(tutorial->isInvalidated());
        EXPECT_EQ(edited->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
        EXPECT_EQ(dropped->databaseStatus(), qint64(ProgramDatabaseStatus::Deleted));
        // A forced merge sets 305 back to Changed, so the next pass sends it again, while 306
        // stays Uploading because its upload is under way. Resetting 306 too would have it sent
        // twice.
        EXPECT_EQ(leftSending->databaseStatus(), qint64(forced ? ProgramDatabaseStatus::Changed : ProgramDatabaseStatus::Uploading));
        EXPECT_EQ(sendingNow->databaseStatus(), qint64(ProgramDatabaseStatus::Uploading));
        const auto merged = ProgramModel::programFromIdentifier("301");
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->localId(), listedLocalId);
        EXPECT_EQ(merged->title(), "Listed (service)");
        // The merge takes the title from the service but leaves the file as it was; the page names
        // no program file for 301.
        EXPECT_EQ(merged->programFile()->data(), "code of Listed");
        // Takes 306 out of sending by the same call that put it there, before the next round
        // deletes and rebuilds the programs.
        ProgramSending::markStatus(sendingNow, qint64(ProgramDatabaseStatus::InSync));
    }
}

// The user's programs in two pages. A first page leaves the programs of the later one stored;
// only the last page of a whole, unfiltered listing removes the programs in step no page listed,
// never one changed here or stored while the listing went on. A filtered listing, or one broken
// off by a page that does not continue it, removes nothing.
TEST_F(ProgramListsTest, OnlyAWholeUnfilteredListingRemovesWhatItLeftOut) {
    signIn("t0k3n");
    const QString secondPage = at("api/v1/programs/?page=2");
    // Both pages share one path, so the handler chooses by the page parameter: 2 gives program 402
    // and no further link, anything else gives 401 and the link to page 2. Other parameters are
    // ignored, so a filtered load receives the same pages.
    service.route("GET", "/api/v1/programs/", [secondPage](const RecordedRequest& request) {
        if (request.query.queryItemValue("page") == "2")
            return FakeReply::json(QJsonObject{{"next", QJsonValue()}, {"results", QJsonArray{QJsonObject{{"id", "402"}, {"title", "Second"}}}}});
        return FakeReply::json(QJsonObject{{"next", secondPage}, {"results", QJsonArray{QJsonObject{{"id", "401"}, {"title", "First"}}}}});
    });
    // One program for each case: 401 is listed on the first page, 402 on the second, 403 on
    // neither, and 404 on neither but changed here. Only 403 may ever be removed.
    const auto stored = [&] {
        storedProgram("401", qint64(ProgramDatabaseStatus::InSync), "First");
        storedProgram("402", qint64(ProgramDatabaseStatus::InSync), "Second");
        storedProgram("403", qint64(ProgramDatabaseStatus::InSync), "Gone from the service");
        storedProgram("404", qint64(ProgramDatabaseStatus::Changed), "Changed here");
    };
    const QStringList all{"Changed here", "First", "Gone from the service", "Second"};

    stored();
    EXPECT_TRUE(loadMine(true));
    settleDownloads();
    EXPECT_EQ(titles("ProgramModel"), all) << "the first page keeps what later pages list";
    // Stored between the two pages and listed by neither, just like 403. It must survive the last
    // page because it was not there when the listing began.
    storedProgram("405", qint64(ProgramDatabaseStatus::InSync), "Uploaded meanwhile");
    EXPECT_FALSE(loadMine(false, true));
    settleDownloads();
    EXPECT_EQ(titles("ProgramModel"), (QStringList{"Changed here", "First", "Second", "Uploaded meanwhile"}));

    FilterModel search;
    // The keyword alone makes the listing a filtered one. The same two pages come back, so 403
    // would be removed here if the filter were not taken into account.
    search.keyword = QStringLiteral("Fi");
    // The first listing removed 403 and left 405 behind, so the store is emptied and the four
    // programs are built again.
    store().write([&] { StoreHelpers::deleteObjectsWithNullProtect(store(), StoreHelpers::arrayFromResults(store().objects("ProgramModel"))); });
    stored();
    EXPECT_TRUE(valueOf(manager->loadUserPrograms(&search, true, false)));
    EXPECT_FALSE(valueOf(manager->loadUserPrograms(&search, false, true)));
    settleDownloads();
    EXPECT_EQ(titles("ProgramModel"), all) << "filtered";

    EXPECT_TRUE(loadMine(true));
    // Asks for the first page again, unforced, in the middle of the forced listing. The page after
    // it is the last one, but it no longer completes a listing begun by a forced load, so 403
    // stays.
    EXPECT_TRUE(loadMine(false));
    EXPECT_FALSE(loadMine(false, true));
    settleDownloads();
    EXPECT_EQ(titles("ProgramModel"), all) << "broken off by an unforced first page";
}

TEST_F(ProgramListsTest, AUsersPageCancelledBeforeItsTurnSendsAndStoresNothing) {
    signIn("t0k3n");
    auto operation = std::make_shared<UserProgramsOperation>(QVariantMap(), true, QString("programs/"), *server);
    // Cancelled before start(), as can happen to an operation still waiting in a queue. Starting
    // it must still finish the promise, with Cancelled, or whoever waits on it would wait forever.
    operation->cancel();
    operation->start();
    const std::optional<Error> error = failureOf(operation->promise());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ServerManager::Cancelled);
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_TRUE(titles("ProgramModel").isEmpty());
}

// A sample already stored is not refreshed by a page that lists it, unless the load is forced.
TEST_F(ProgramListsTest, AStoredSampleStaysAsItIsUnlessTheLoadIsForced) {
    auto sample = std::make_shared<SampleProgramModel>();
    // A recognisable local id, so that the unforced round can tell the record stored here from a
    // new one made out of the page.
    sample->setLocalId(QString("sample-local"));
    sample->setIdentifier(QString("s1"));
    sample->setTitle(QString("Stored sample"));
    store().write([&] { store().addOrUpdate(sample); });
    const QJsonObject page{{"next", QJsonValue()}, {"results", QJsonArray{QJsonObject{{"id", "s1"}, {"title", "Sample (service)"}}}}};
    service.script("GET", "/api/v1/remixes/", FakeReply::json(page));
    // The unforced round has to come first: the forced one overwrites the title, and "Stored
    // sample" could not be found after it.
    for (const bool forced : {false, true}) {
        auto operation = std::make_shared<SampleProgramOperation>(forced, QVariantMap(), QString("remixes/"), *server);
        operation->start();
        const auto loaded = valueOf(operation->promise());
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->results().size(), 1);
        const auto held = SampleProgramModel::programFromIdentifier("s1");
        ASSERT_TRUE(held);
        EXPECT_EQ(held->title(), forced ? "Sample (service)" : "Stored sample") << forced;
        // In both rounds the sample handed back carries the local id of the stored record, so a
        // caller can find the one from the other. That the id is still "sample-local" is asked of
        // the unforced round only.
        EXPECT_EQ(loaded->results().first()->localId(), held->localId()) << forced;
        if (!forced) {
            EXPECT_EQ(held->localId(), "sample-local");
        }
    }
}

}  // namespace
}  // namespace kuldar::test
