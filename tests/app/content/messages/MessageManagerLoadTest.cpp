/*
 * Drives whole announcement loads against the fake service and checks what was sent, what the
 * manager keeps and which slot is called. A load puts an operation on the manager's queue; its
 * result comes back through the operation's promise and the main queue, then either replaces the
 * manager's list and calls the loaded slot, or leaves the list alone and calls the failure slot.
 * Slots therefore have to be set before the load ends, and a test has to run both the event loop
 * and the main queue before it looks at the outcome. The last test puts the operation on the queue
 * itself, to see the error that the manager's slots do not carry.
 */
#include "app/content/messages/MessagesOperation.h"
#include "tests/app/content/messages/MessagesFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

using MessageManagerLoad = MessagesFixture;

TEST_F(MessageManagerLoad, AllOrOnlyTheNewComeFromTheVersion2RouteNewestFirstUndatedLast) {
    recordLoads();
    load(false);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(idsOf(loads[0]), (QStringList{"21", "spring-2022", "12", "15", "9"}))
        << "dated newest first, then those without a day (a time after the day is none) as they came";
    EXPECT_EQ(idsOf(manager->messages()), idsOf(loads[0]));
    EXPECT_EQ(loads[0][0].get(), manager->messages()[0].get()) << "the screens share the manager's records";
    EXPECT_TRUE(loads[0][0]->isNew());
    // Index 2 is "12", which is not new; that is why it is missing from the list of the new ones
    // below.
    EXPECT_FALSE(loads[0][2]->isNew());

    load(true);
    ASSERT_EQ(loads.size(), 2);
    EXPECT_EQ(idsOf(loads[1]), (QStringList{"21", "spring-2022", "15"}));

    ASSERT_EQ(service.requests().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(service.requests()[i].method, "GET");
        EXPECT_EQ(service.requests()[i].path, "/api/v2/announcements/");
    }
    // The flag is written out in both cases; a load of everything sends new=false and does not
    // leave the parameter away.
    EXPECT_EQ(service.requests()[0].query.toString(), "new=false");
    EXPECT_EQ(service.requests()[1].query.toString(), "new=true");
    EXPECT_FALSE(service.requests()[0].header("authorization")) << "a guest's request carries no token";
}

TEST_F(MessageManagerLoad, ASignedInUsersLoadCarriesTheToken) {
    signIn("secret-token");
    load(true);
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests()[0].header("authorization"), QByteArray("Token secret-token"));
}

TEST_F(MessageManagerLoad, AnEmptyReplyEmptiesTheListAndIsReported) {
    recordLoads();
    // Fills the list first, so that the empty reply has something to clear.
    load(false);
    service.script("GET", "/api/v2/announcements/", FakeReply::json(QJsonArray()));
    load(false);
    ASSERT_EQ(loads.size(), 2);
    EXPECT_TRUE(loads[1].isEmpty());
    EXPECT_TRUE(manager->messages().isEmpty());
}

// Offline first: what a failed load would have replaced stays shown; only the failure slot hears,
// so that a screen waiting for the list stops waiting.
TEST_F(MessageManagerLoad, AFailedLoadChangesNothingAndOnlyCallsTheFailureSlot) {
    recordLoads();
    int failed = 0;
    manager->setOnLoadFailed([&] { ++failed; });
    load(false);
    EXPECT_EQ(failed, 0);
    // A copy taken after the good load. Its elements are shared pointers, so the comparison below
    // asks for the very same records, not merely equal ones.
    const MessageList shown = manager->messages();
    const struct {
        const char* what;
        FakeReply reply;
    } failures[] = {
        {"an object", FakeReply::json(QJsonObject{{"detail", "Not a list"}})},
        {"an element that is no object", FakeReply::json(QJsonArray{QJsonObject{{"id", 1}}, 2})},
        {"a service error", FakeReply::serviceError(500, 7, "Broken")},
        {"malformed JSON", FakeReply::jsonText("[{")},
        {"a dropped connection", FakeReply::dropConnection()},
    };
    int expectedFailures = 0;
    for (const auto& failure : failures) {
        service.script("GET", "/api/v2/announcements/", failure.reply);
        load(false);
        // The one recorded load is the good one from before the loop; the failure count must grow
        // by exactly one for each case.
        EXPECT_EQ(loads.size(), 1) << failure.what;
        EXPECT_EQ(failed, ++expectedFailures) << failure.what;
        EXPECT_TRUE(manager->messages() == shown) << failure.what;
    }
}

TEST_F(MessageManagerLoad, TheSlotSetLastWhenTheLoadEndsGetsTheWholeList) {
    QList<MessageList> first, second;
    manager->setOnLoaded([&](const MessageList& messages) { first.append(messages); });
    manager->loadMessagesWithNewOnly(false, true);
    // Set while the load is under way. The manager looks up its slot when the load ends, so the
    // first function is never called, although it was in place when the load began.
    manager->setOnLoaded([&](const MessageList& messages) { second.append(messages); });
    finishOperations();
    EXPECT_TRUE(first.isEmpty()) << "setting the slot replaces it";
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].size(), 5);

    // Clearing the slot silences the report only; the reply with the single id 1 still becomes the
    // manager's list.
    manager->setOnLoaded(nullptr);
    service.script("GET", "/api/v2/announcements/", FakeReply::json(QJsonArray{QJsonObject{{"id", 1}}}));
    load(false);
    EXPECT_EQ(second.size(), 1) << "none clears the slot";
    EXPECT_EQ(idsOf(manager->messages()), QStringList{"1"}) << "the list is still replaced";
}

// A screen's callback may set the slot again or start the next load while it runs.
TEST_F(MessageManagerLoad, ACallbackMayReplaceItselfAndReload) {
    int calls = 0;
    manager->setOnLoaded([&](const MessageList&) {
        ++calls;
        // Replaces the function that is running at this moment, which goes on to use its captures
        // in the next line. The manager must keep the running function alive until it returns.
        manager->setOnLoaded([&](const MessageList&) { calls += 10; });
        manager->loadMessagesWithNewOnly(true, true);
    });
    load(false);
    // The load started inside the callback may still be under way when load() returns, so it is
    // waited for separately. The first callback adds 1 and its replacement 10, which makes 11; the
    // replacement starts no further load, so two requests remain.
    finishOperations();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(service.requests().size(), 2);
}

TEST_F(MessageManagerLoad, AManagerGoneBeforeTheReplyCallsNothing) {
    bool called = false;
    manager->setOnLoaded([&](const MessageList&) { called = true; });
    manager->loadMessagesWithNewOnly(false, true);
    // The test's own pointer keeps the operation alive after the manager is gone, so that its end
    // can still be awaited.
    const OperationPtr operation = manager->messagesOperationQueue().operations().value(0);
    ASSERT_TRUE(operation);
    // Gives the queue its turn to start the operation before the manager is destroyed.
    queue.runUntilIdle();
    manager.reset();
    spinUntil([&] { return operation->isFinished(); });
    // The operation's promise is followed through the event loop, so a late callback would come
    // only after the operation has finished. These turns give it the chance to show itself.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        queue.runUntilIdle();
    }
    EXPECT_FALSE(called);
}

TEST_F(MessageManagerLoad, WithoutAServiceNothingIsSent) {
    // The entry has a name and nothing else, so a manager built on this configuration has no
    // service to ask.
    writeShippedList({{"Production", QJsonObject{{"environmentName", "Production"}}}});
    ConfigManager unconfigured;
    MessageManager lonely(*server, serviceAccounts, unconfigured, defaults);
    bool called = false;
    int failed = 0;
    lonely.setOnLoaded([&](const MessageList&) { called = true; });
    lonely.setOnLoadFailed([&] { ++failed; });
    lonely.loadMessagesWithNewOnly(true, true);
    EXPECT_EQ(failed, 0) << "told on a later turn, not before the call returns";
    // Only the main queue is run here, since finishOperations() watches the fixture's own manager
    // and not this one.
    queue.runUntilIdle();
    EXPECT_EQ(lonely.messagesOperationQueue().operationCount(), 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(MessageManagerLoad, TheOperationFailsAnObjectReplyWithNoMessages) {
    service.script("GET", "/api/v2/announcements/", FakeReply::json(QJsonObject{{"detail", "Not a list"}}));
    auto operation = std::make_shared<MessagesOperation>(*server, at("api/v2/announcements/"), QVariantMap{{"new", "true"}},
                                                         false, MessageList{});
    EXPECT_TRUE(operation->isCancellable());
    manager->messagesOperationQueue().addOperation(operation);
    // An object in place of the list rejects the promise, while the empty array further down
    // resolves it with an empty list: no messages in the reply is a failure, a list of none is
    // not.
    const std::optional<Error> error = failureOf(operation->promise());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "no messages");
    EXPECT_EQ(error->code(), 0);
    EXPECT_TRUE(error->userInfo().isEmpty());
    EXPECT_TRUE(operation->completed());

    service.script("GET", "/api/v2/announcements/", FakeReply::json(QJsonArray()));
    auto empty = std::make_shared<MessagesOperation>(*server, at("api/v2/announcements/"), std::nullopt, true, MessageList{});
    manager->messagesOperationQueue().addOperation(empty);
    EXPECT_TRUE(valueOf(empty->promise()).isEmpty());
    EXPECT_TRUE(service.requests().last().query.isEmpty()) << "no parameters, no query";
}

}  // namespace
}  // namespace kuldar::test
