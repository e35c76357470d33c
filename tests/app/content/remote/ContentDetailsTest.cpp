/*
 * Loads single content items and likes a program through the real client code, with a fake service
 * answering the requests. ContentModel's static calls go through the installed ContentRequests,
 * which sends them over the fixture's server, and the reply comes back as a future. The tests wait
 * for it with valueOf() or failureOf() and then check both the model and the requests the service
 * received. The like test also uses the default store, where the program is kept.
 */
#include "app/content/records/ProgramModel.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/platform/store/ObjectStore.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QTimeZone>

namespace kuldar::test {
namespace {

// Content items over the real client and the fake content service, with a default store for the
// likes of stored programs.
class ContentDetails : public ServiceFixture {
protected:
    // The base class goes first because the requests object is built on its server. Requests and
    // store are then installed globally, for code that takes neither as a parameter.
    void SetUp() override {
        ServiceFixture::SetUp();
        requests = std::make_unique<ServerContentRequests>(*server);
        ContentRequests::install(requests.get());
        store = ObjectStore::open({folder.filePath("content.sqlite"),
                                   1,
                                   {ProgramModel::storedClass(), RobotModelRecord::storedClass(), ProgramFileModel::storedClass(),
                                    LocalMediaInfoModel::storedClass()},
                                   {}});
        ObjectStore::setDefaultStore(store.get());
    }
    void TearDown() override {
        // Takes everything down in the reverse order: each global pointer is cleared before its
        // object is destroyed, and the server goes last because the requests refer to it.
        ObjectStore::setDefaultStore(nullptr);
        store.reset();
        ContentRequests::install(nullptr);
        requests.reset();
        ServiceFixture::TearDown();
    }

    std::unique_ptr<ServerContentRequests> requests;
    std::unique_ptr<ObjectStore> store;
};

TEST_F(ContentDetails, AProgramReplyIsAProgramOpenedByItsDetails) {
    signIn("secret-token");
    const ContentModelPtr loaded = valueOf(ContentModel::loadContentDetailsForId("7"));
    // The loader's return type is the base class, so the cast shows that the reply was recognised
    // as a program.
    const auto program = std::dynamic_pointer_cast<ProgramModel>(loaded);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->contentType(), ProgramModel::ContentTypeDetails);
    EXPECT_EQ(program->title(), "Square dance");
    EXPECT_EQ(program->program(), at("media/programs/7.lab"));
    // The milliseconds and the UTC zone have to survive the parsing.
    EXPECT_EQ(program->createdDate(), QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7, 123), QTimeZone::utc()));
    EXPECT_EQ(program->thumbnail(), at("img/7-thumb.png"));
    EXPECT_EQ(program->thumbnailUrl(), at("img/7-thumb.png")) << "a service on this machine is reached as it says";
    ASSERT_EQ(program->robots().size(), 1);
    EXPECT_EQ(program->robots()[0]->identifier(), RobotModel::modelForForRobotType(RobotTypeKest).identifier);
    // Exactly one request proves that the details come from a single call, without a second one
    // for the robots or the program file.
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests()[0].path, "/api/v1/remixes/7/");
    EXPECT_EQ(service.requests()[0].header("authorization"), QByteArray("Token secret-token"));
}

TEST_F(ContentDetails, AMediaPostIsAContentItem) {
    const ContentModelPtr loaded = valueOf(ContentModel::loadContentDetailsForId("8"));
    ASSERT_TRUE(loaded);
    // A cast would accept a program here as well; comparing typeid makes sure the object is a
    // plain ContentModel.
    EXPECT_EQ(typeid(*loaded), typeid(ContentModel));
    EXPECT_TRUE(loaded->isVideo());
    EXPECT_EQ(loaded->fullSizeMediaUrl(), at("media/8.mp4"));
    EXPECT_EQ(loaded->youtubeId(), "dQw4");
    EXPECT_EQ(loaded->statusString(), "In Review");
}

TEST_F(ContentDetails, AnItemTheServiceDoesNotShowIsNotPublic) {
    // A 404 is turned into the model's own error with code -1 and a text for the user, so the
    // service's "Not found." does not show through.
    service.script("GET", "/api/v1/remixes/404/", FakeReply::json(QJsonObject{{"detail", "Not found."}}, 404));
    std::optional<Error> error = failureOf(ContentModel::loadContentDetailsForId("404"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "ContentModel");
    EXPECT_EQ(error->code(), -1);
    EXPECT_EQ(error->message(), "This program is not public and is only accessible to the author.");

    // Other failures are passed on as they are, with the server's domain and the code 96 from the
    // reply body instead of the HTTP status.
    service.script("GET", "/api/v1/remixes/500/", FakeReply::serviceError(500, 96, "gone"));
    error = failureOf(ContentModel::loadContentDetailsForId("500"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ServerManager::errorDomain);
    EXPECT_EQ(error->code(), 96);

    // The status is fine but "robots" is a number, so the failure comes from mapping the reply.
    service.script("GET", "/api/v1/remixes/9/", FakeReply::jsonText("{\"robots\": 5}"));
    EXPECT_EQ(failureOf(ContentModel::loadContentDetailsForId("9"))->domain(), "JsonMapper");
}

TEST_F(ContentDetails, ALikeThatTheServiceRefusesIsTakenBack) {
    signIn("secret-token");
    auto program = std::make_shared<ProgramModel>();
    // The store's key is the local id, while the service knows the program by its identifier "7";
    // the two are kept different so that mixing them up would fail.
    program->setLocalId("local-7");
    program->setIdentifier("7");
    program->setFavoriteCount(12);
    store->write([&] { store->addOrUpdate(program); });

    service.script("POST", "/api/v1/favorite/remixes/7/", FakeReply::serviceError(400, 0, "no"));
    QFuture<QJsonValue> liking = program->favoriteContent();
    // These two checks must stand before the wait, because the refusal undoes the change: the
    // count goes from 12 to 13 and back to 12.
    EXPECT_TRUE(program->favorited()) << "liked at once";
    EXPECT_EQ(program->favoriteCount(), 13);
    EXPECT_TRUE(failureOf(liking));
    EXPECT_FALSE(program->favorited());
    EXPECT_EQ(program->favoriteCount(), 12);

    // Removes the scripted refusal so that the second attempt meets only the accepting reply.
    service.clearScripts();
    service.script("POST", "/api/v1/favorite/remixes/7/", FakeReply::json(QJsonObject{{"liked", true}}, 201));
    EXPECT_EQ(valueOf(program->favoriteContent()), QJsonObject({{"liked", true}}));
    // Looks the program up in the store by its local id, to show that the like was recorded there.
    EXPECT_TRUE(store->objectForPrimaryKey<ProgramModel>("local-7")->favorited());
    // One refused and one accepted request: the model does not repeat a refused like by itself.
    EXPECT_EQ(service.count("POST", "/api/v1/favorite/remixes/7/"), 2);
}

}  // namespace
}  // namespace kuldar::test
