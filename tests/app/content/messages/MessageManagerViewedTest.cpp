/*
 * Checks the two ways of marking an announcement as viewed. For a guest the id is added to a list
 * kept as JSON text in the user defaults, and the deleted slot is called before the call returns.
 * For a signed-in user the mark is posted to the service through the manager's queue, and the slot
 * is called only after a good answer; nothing is stored locally. Whether a message has been viewed
 * is answered from the stored list alone, so the two ways do not see each other's marks.
 */
#include "app/content/messages/MessagesMarkViewedOperation.h"
#include "tests/app/content/messages/MessagesFixture.h"

namespace kuldar::test {
namespace {

using MessageManagerViewed = MessagesFixture;

TEST_F(MessageManagerViewed, AGuestsMarkIsStoredOnceAtOnceAndReportedEachTime) {
    recordDeletes();
    const auto message = messageWithId("7");
    manager->markAsViewedWithMessage(message);
    ASSERT_EQ(deletes.size(), 1) << "reported before the call returns";
    EXPECT_EQ(deletes[0].get(), message.get());
    EXPECT_TRUE(manager->hasMessageBeenViewed("7"));
    EXPECT_TRUE(defaultsOnDisk().contains("messages")) << "written at once";

    manager->markAsViewedWithMessage(message);
    manager->markAsViewedWithMessage(messageWithId("spring-2022"));
    // Three marks give three reports, but the second mark of "7" adds no second entry to the
    // stored list.
    EXPECT_EQ(deletes.size(), 3);
    EXPECT_EQ(defaults.string(MessageManager::viewedMessagesKey), R"(["7","spring-2022"])");
    // Ids are compared as whole texts: "spring" is only the beginning of a stored id, and "07" is
    // not the number 7.
    EXPECT_FALSE(manager->hasMessageBeenViewed("spring"));
    EXPECT_FALSE(manager->hasMessageBeenViewed("07"));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(MessageManagerViewed, AGuestsAnnouncementWithoutIdChangesNothing) {
    recordDeletes();
    manager->markAsViewedWithMessage(messageWithId(std::nullopt));
    // Neither a message without an id nor a null pointer is reported, and the key is not even
    // created with an empty list.
    manager->markAsViewedWithMessage(nullptr);
    EXPECT_TRUE(deletes.isEmpty());
    EXPECT_FALSE(defaults.contains(MessageManager::viewedMessagesKey));
}

TEST_F(MessageManagerViewed, AStoredValueThatIsNoListOfTextsReadsEmptyAndIsReplaced) {
    const struct {
        const char* what;
        QVariant stored;
    } values[] = {{"a number", 5}, {"a plain text", "7"}, {"a list holding a number", R"(["7", 3])"},
                  {"an object", R"({"7": true})"}, {"broken JSON", R"(["7")"}};
    // A single wrong element spoils the whole value: in the list of "7" and 3 the "7" does not
    // count either. The next mark then starts afresh and leaves only "8".
    for (const auto& value : values) {
        defaults.setObject(MessageManager::viewedMessagesKey, value.stored);
        EXPECT_FALSE(manager->hasMessageBeenViewed("7")) << value.what;
        manager->markAsViewedWithMessage(messageWithId("8"));
        EXPECT_EQ(defaults.string(MessageManager::viewedMessagesKey), R"(["8"])") << value.what;
    }
}

TEST_F(MessageManagerViewed, ASignedInUsersMarkGoesToTheServiceOnly) {
    signIn("secret-token");
    recordDeletes();
    const auto message = messageWithId("21");
    manager->markAsViewedWithMessage(message);
    EXPECT_TRUE(deletes.isEmpty()) << "reported once the service has answered";
    finishOperations();
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].get(), message.get());
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests()[0].method, "POST");
    EXPECT_EQ(service.requests()[0].path, "/api/v2/announcements/21/mark_viewed/");
    EXPECT_EQ(service.requests()[0].header("authorization"), QByteArray("Token secret-token"));
    EXPECT_FALSE(defaults.contains(MessageManager::viewedMessagesKey));
    // The message was marked on the service, yet the local answer stays no, because the guest's
    // list was not touched.
    EXPECT_FALSE(manager->hasMessageBeenViewed("21"));
}

TEST_F(MessageManagerViewed, AFailedMarkOnTheServiceIsNotReportedNorRecorded) {
    signIn("secret-token");
    recordDeletes();
    service.script("POST", "/api/v2/announcements/21/mark_viewed/", FakeReply::serviceError(500, 3, "Broken"));
    manager->markAsViewedWithMessage(messageWithId("21"));
    // Waits for the error reply; without it the checks below would hold merely because the request
    // was still pending.
    finishOperations();
    EXPECT_TRUE(deletes.isEmpty());
    EXPECT_FALSE(defaults.contains(MessageManager::viewedMessagesKey));
}

// An id from the service goes into a route that carries the user's token: it stays one segment.
TEST_F(MessageManagerViewed, AnIdIsOneSegmentOfTheRoute) {
    signIn("secret-token");
    recordDeletes();
    manager->markAsViewedWithMessage(messageWithId("a/../b?c"));
    finishOperations();
    ASSERT_EQ(service.requests().size(), 1);
    // The slashes become %2F and the question mark %3F. Unescaped, the ".." would climb out of the
    // route and everything after the question mark would turn into a query. The dots can stay as
    // they are, since between escaped slashes they are no segment of their own.
    EXPECT_EQ(service.requests()[0].encodedPath, "/api/v2/announcements/a%2F..%2Fb%3Fc/mark_viewed/");
    EXPECT_TRUE(service.requests()[0].query.isEmpty());

    // Escaping cannot help these: an empty id leaves no segment, and "." and ".." are path steps
    // by themselves. They are dropped before a request is made, as is a missing id.
    for (const char* id : {"", ".", ".."}) manager->markAsViewedWithMessage(messageWithId(QString::fromLatin1(id)));
    manager->markAsViewedWithMessage(messageWithId(std::nullopt));
    finishOperations();
    EXPECT_EQ(service.requests().size(), 1) << "nothing is sent for an id that cannot be a segment";
    EXPECT_TRUE(deletes.isEmpty()) << "the fake knows no such announcement, and the others were never sent";
}

// The stored list belongs to no account, so neither signing in nor logging out clears it.
TEST_F(MessageManagerViewed, WhatAGuestSawStillCountsAfterSigningInAndOut) {
    manager->markAsViewedWithMessage(messageWithId("7"));
    signIn("secret-token");
    EXPECT_TRUE(manager->hasMessageBeenViewed("7"));
    accounts.logout();
    EXPECT_TRUE(manager->hasMessageBeenViewed("7"));
}

TEST_F(MessageManagerViewed, TheMarkOperationOnlyLogsTheReply) {
    signIn("secret-token");
    auto operation = std::make_shared<MessagesMarkViewedOperation>(*server, at("api/v2/announcements/21/mark_viewed/"),
                                                                   QVariantMap{{"source", "test"}});
    EXPECT_TRUE(operation->isCancellable());
    manager->messagesOperationQueue().addOperation(operation);
    QFuture<void> done = operation->promise();
    EXPECT_FALSE(failureOf(done));
    EXPECT_TRUE(operation->completed());
    // The parameters of this operation travel as a JSON body, unlike those of a load, which go
    // into the query.
    EXPECT_EQ(service.requests().last().body, R"({"source":"test"})");
}

}  // namespace
}  // namespace kuldar::test
