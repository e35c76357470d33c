/*
 * Checks loading content details and liking items against requests that the test answers by hand.
 * A call is logged and stays pending, which lets a test look at the item before the reply, then
 * deliver a result or an error and look again. The handling of a reply is expected to be complete
 * once answer() or fail() returns. Likes show at once and are taken back on failure, on plain and
 * stored records alike.
 */
#include "app/content/records/ContentRequests.h"
#include "app/platform/Futures.h"
#include "app/platform/json/JsonMapper.h"
#include "tests/app/content/records/RecordsFixture.h"

#include <QPromise>

namespace kuldar::test {
namespace {

// Requests the test answers: each call is logged and waits for answer() or fail().
class HeldRequests : public ContentRequests {
public:
    QFuture<QJsonValue> get(const QString& path) override { return hold("GET " + path); }
    QFuture<QJsonValue> post(const QString& path) override { return hold("POST " + path); }
    QFuture<QJsonValue> remove(const QString& path) override { return hold("DELETE " + path); }

    // Answers the latest call. One must have been made before, since there is no promise until
    // then.
    void answer(const QJsonValue& value) {
        promise->addResult(value);
        promise->finish();
    }
    // The error travels inside the future and is thrown again to whoever waits for it or reads its
    // result.
    void fail(const Error& error) {
        promise->setException(std::make_exception_ptr(error));
        promise->finish();
    }

    QStringList calls;
    // Holds the latest call only. A new call replaces it, and dropping an unanswered promise
    // cancels its future.
    std::shared_ptr<QPromise<QJsonValue>> promise;

private:
    QFuture<QJsonValue> hold(const QString& call) {
        calls.append(call);
        promise = std::make_shared<QPromise<QJsonValue>>();
        // Started but not finished, the future stays pending until the test replies.
        promise->start();
        return promise->future();
    }
};

// Turns the error carried by a future into a value that can be compared; nullopt means success.
// Exceptions of other types pass through.
template <typename T>
std::optional<Error> failureOf(QFuture<T> future) {
    // Reports a future that is still pending, because the wait below would then block without
    // saying why.
    EXPECT_TRUE(future.isFinished());
    try {
        future.waitForFinished();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// A failure other than "not found", which has to reach the caller unchanged.
const Error serviceFailure("ServerManager", -1005, "offline");

class ContentServiceCalls : public RecordsTest {
protected:
    // The requests are installed by address. Members exist before this body runs and are destroyed
    // after the destructor's body, so the installed pointer never outlives them.
    ContentServiceCalls() { ContentRequests::install(&requests); }
    ~ContentServiceCalls() override { ContentRequests::install(nullptr); }

    // The ids are fixed because the tests expect "7" in the request paths and fetch the stored
    // record as "local-7".
    static std::shared_ptr<ProgramModel> program(bool liked, qint64 count) {
        auto made = std::make_shared<ProgramModel>();
        made->setLocalId("local-7");
        made->setIdentifier("7");
        made->setFavorited(liked);
        made->setFavoriteCount(count);
        return made;
    }

    HeldRequests requests;
};

// The "program" field chooses the class: with an address the reply becomes a program marked as
// details, with null it stays a plain content item.
TEST_F(ContentServiceCalls, DetailsAreAContentItemOrAProgram) {
    auto loading = ContentModel::loadContentDetailsForId("7");
    EXPECT_EQ(requests.calls, QStringList{"GET remixes/7/"});
    requests.answer(json(R"({"id": "7", "program": "https://f.invalid/7.lab", "kid_or_parent": "Kim"})"));
    auto loaded = std::dynamic_pointer_cast<ProgramModel>(loading.result());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->contentType(), ProgramModel::ContentTypeDetails);
    EXPECT_EQ(loaded->displayName(), "Kim");

    loading = ContentModel::loadContentDetailsForId("a/b?c");
    EXPECT_EQ(requests.calls.last(), "GET remixes/a%2Fb%3Fc/") << "an identifier stays one segment of the address";
    requests.answer(json(R"({"id": "8", "program": null})"));
    // Compares the exact class, since a program would also pass as a content item.
    EXPECT_EQ(typeid(*loading.result()), typeid(ContentModel));

    loading = ContentModel::loadContentDetailsForId("9");
    // A number where a list of robots belongs fails the whole load with the mapper's error.
    requests.answer(json(R"({"id": "9", "robots": 3})"));
    EXPECT_EQ(failureOf(loading)->domain(), JsonMapper::errorDomain);
}

TEST_F(ContentServiceCalls, NotFoundMeansNotPublic) {
    // "Not found" arrives in two forms: as the error's own code, or as code 0 with the status 404
    // among its details. Both must become the same message.
    const QList<Error> notFound{Error("ServerManager", 404, "gone"),
                                Error("ServerManager", 0, "status", {}, {{"status", 404}, {"body", QByteArray("{}")}})};
    for (const Error& failure : notFound) {
        auto loading = ContentModel::loadContentDetailsForId("7");
        requests.fail(failure);
        const std::optional<Error> error = failureOf(loading);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), "ContentModel");
        EXPECT_EQ(error->code(), -1);
        EXPECT_EQ(error->message(), "This program is not public and is only accessible to the author.");
    }
    auto loading = ContentModel::loadContentDetailsForId("7");
    requests.fail(serviceFailure);
    EXPECT_EQ(failureOf(loading), serviceFailure);
}

// The reply also carries a title, but just the owner's name is taken over. Fetching the record
// again after reopen() shows that the name was saved and the title was not.
TEST_F(ContentServiceCalls, LoadingDetailsCopiesTheOwnersNameIntoTheStoredItem) {
    auto held = stored(program(false, 0));
    auto loading = held->loadContentDetails();
    requests.answer(json(R"({"id": "7", "program": "x", "kid_or_parent": "Kim", "title": "not copied"})"));
    EXPECT_EQ(loading.result(), held);
    reopen();
    const auto again = store->objectForPrimaryKey<ProgramModel>("local-7");
    EXPECT_EQ(again->displayName(), "Kim");
    EXPECT_FALSE(again->title());
}

// The like is visible before the service replies: the count goes from 4 to 5 at once, and the
// failure brings back both the flag and the 4.
TEST_F(ContentServiceCalls, LikingAPlainItemFailsBackToWhereItWas) {
    auto item = program(false, 4);
    auto liking = item->favoriteContent();
    EXPECT_EQ(requests.calls, QStringList{"POST favorite/remixes/7/"});
    EXPECT_TRUE(item->favorited());
    EXPECT_EQ(item->favoriteCount(), 5);
    requests.fail(serviceFailure);
    EXPECT_EQ(failureOf(liking), serviceFailure);
    EXPECT_FALSE(item->favorited());
    EXPECT_EQ(item->favoriteCount(), 4);
}

// An item already liked sends DELETE in place of POST, and the stored record changes before the
// reply. The count goes from 4 to 3.
TEST_F(ContentServiceCalls, TakingBackALikeOfAStoredItemIsWrittenAtOnce) {
    auto held = stored(program(true, 4));
    auto unliking = held->favoriteContent();
    EXPECT_EQ(requests.calls, QStringList{"DELETE favorite/remixes/7/"});
    EXPECT_FALSE(store->objectForPrimaryKey<ProgramModel>("local-7")->favorited());
    // An empty reply counts as success; the result's value is not needed.
    requests.answer(QJsonValue::Null);
    EXPECT_FALSE(failureOf(unliking));
    reopen();
    const auto again = store->objectForPrimaryKey<ProgramModel>("local-7");
    EXPECT_FALSE(again->favorited());
    EXPECT_EQ(again->favoriteCount(), 3);

    // A failed like on the stored item must be undone in the store too, so after reopening the
    // count is still 3.
    auto liking = again->favoriteContent();
    requests.fail(serviceFailure);
    EXPECT_TRUE(failureOf(liking));
    reopen();
    EXPECT_FALSE(store->objectForPrimaryKey<ProgramModel>("local-7")->favorited());
    EXPECT_EQ(store->objectForPrimaryKey<ProgramModel>("local-7")->favoriteCount(), 3);
}

// The copy is a plain content item with the ids of a stored program. Each record counts from its
// own number, 1 to 2 and 10 to 11, and a failure takes both back rather than giving them a common
// count.
TEST_F(ContentServiceCalls, APlainCopyLikesTheStoredProgramToo) {
    const auto held = stored(program(false, 1));
    auto copy = std::make_shared<ContentModel>();
    copy->setLocalId("local-7");
    copy->setIdentifier("7");
    copy->setFavoriteCount(10);
    auto liking = copy->favoriteContent();
    EXPECT_TRUE(held->favorited());
    EXPECT_EQ(held->favoriteCount(), 2);
    EXPECT_EQ(copy->favoriteCount(), 11);
    requests.fail(serviceFailure);
    EXPECT_TRUE(failureOf(liking));
    EXPECT_FALSE(held->favorited());
    EXPECT_EQ(held->favoriteCount(), 1);
    EXPECT_EQ(copy->favoriteCount(), 10);
}

// With nothing installed the call fails through its future, and the early change to flag and count
// must not be left behind.
TEST_F(ContentServiceCalls, WithoutRequestsNothingChanges) {
    ContentRequests::install(nullptr);
    auto item = program(false, 4);
    EXPECT_EQ(failureOf(item->favoriteContent()), ContentRequests::notInstalledError());
    EXPECT_FALSE(item->favorited());
    EXPECT_EQ(item->favoriteCount(), 4);
    EXPECT_TRUE(failureOf(ContentModel::loadContentDetailsForId("7")));
}

}  // namespace
}  // namespace kuldar::test
