/*
 * Checks the plain objects that ProgramEdits builds from a program: the file copy for the canvas,
 * the file copy for sharing, and the upload bodies for programs and for media. Most tests start
 * from one stored program with robots, pictures and media filled in, then check which values move
 * into the result and which stay out. Bare models show what each upload body holds when the source
 * has no values.
 */
#include "tests/app/content/edits/EditsFixture.h"

namespace kuldar {
namespace {

class ProgramFilesTest : public test::EditsTest {
protected:
    // The robots, pictures and media are set on the program and not on its file, so finding them
    // on a file copy shows that they were carried over from the program.
    ProgramModelPtr heldProgram() {
        const ProgramModelPtr original = program("L");
        original->setIdentifier("svc-9");
        original->programFile()->setIdentifier("svc-9");
        original->programFile()->setName("Loop");
        original->setRobots({robot(3), robot(5)});
        original->setFullImage("https://cdn.example/full.jpg");
        original->setThumbnail("https://cdn.example/thumb.jpg");
        original->setMedia("https://cdn.example/clip.mp4");
        original->setMediaType("video");
        return stored(original);
    }
    static QList<qint64> identifiers(const RobotModelList& robots) {
        QList<qint64> found;
        // A robot without an identifier shows up as -1 instead of vanishing, so a comparison with
        // the expected list fails visibly.
        for (const auto& robot : robots) found.append(robot->identifier().value_or(-1));
        return found;
    }
};

TEST_F(ProgramFilesTest, TheCanvasGetsAPlainCopyOfTheFileWithTheProgramsRobots) {
    const ProgramModelPtr held = heldProgram();
    const ProgramFileModelPtr copy = ProgramEdits::labFileForEditing(*held);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, held->programFile());
    // A null store means the copy belongs to no store, which is why it can be renamed below
    // without a write transaction.
    EXPECT_EQ(copy->store(), nullptr);
    EXPECT_EQ(copy->localId(), "L");
    EXPECT_EQ(copy->identifier(), "svc-9");
    EXPECT_EQ(copy->name(), "Loop");
    EXPECT_EQ(copy->data(), "when started");
    EXPECT_EQ(identifiers(copy->robots()), (QList<qint64>{3, 5}));
    // The canvas copy has no pictures although the program has a full image and a thumbnail; only
    // the sharing copy builds a picture set from them.
    EXPECT_TRUE(copy->images().isEmpty());

    copy->setName("Changed on the canvas");
    EXPECT_EQ(held->programFile()->name(), "Loop") << "the stored file is untouched";
    EXPECT_EQ(ProgramEdits::labFileForEditing(ProgramModel()), nullptr) << "no file, no copy";
}

TEST_F(ProgramFilesTest, SharingAddsTheMediaAndOnePictureSetWhenTheProgramHasNone) {
    const ProgramFileModelPtr shared = ProgramEdits::labFileForSharing(*heldProgram());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->media(), "https://cdn.example/clip.mp4");
    EXPECT_EQ(shared->mediaType(), "video");
    // The program has no picture list of its own, so a single set is made from its two addresses:
    // the full image becomes the large picture and the thumbnail the small one. The size is
    // asserted first because first() needs a non-empty list.
    ASSERT_EQ(shared->images().size(), 1);
    EXPECT_EQ(shared->images().first()->large()->imageUrl(), "https://cdn.example/full.jpg");
    EXPECT_EQ(shared->images().first()->thumbnail()->imageUrl(), "https://cdn.example/thumb.jpg");
    EXPECT_EQ(shared->toJson().value("images").toArray().size(), 1);

    const ProgramModelPtr withPictures = program("P");
    auto first = std::make_shared<ImageContainerModel>();
    auto second = std::make_shared<ImageContainerModel>();
    withPictures->setImages({first, second});
    const ProgramFileModelPtr pictures = ProgramEdits::labFileForSharing(*withPictures);
    // The elements are shared pointers, so equality here means the program's own picture sets are
    // passed on in order and no extra set is added.
    EXPECT_EQ(pictures->images(), (ImageContainerList{first, second}));
}

TEST_F(ProgramFilesTest, TheProgramUploadBody) {
    const ProgramModelPtr held = heldProgram();
    const ProgramModelPtr edited = editableCopy(held);
    edited->setTitle("Loop");
    edited->setContentDescription("Round and round");
    edited->setIsPublic(true);
    edited->setVirtualEnv(true);
    edited->setProgramTypeValue(2);
    const auto chosen = std::make_shared<PHAssetInfo>(QUrl("file:///tmp/p.jpg"), "/tmp/p.jpg", 1);
    edited->setAssetInfo(chosen);

    const UploadableProgramModelPtr body = ProgramEdits::uploadableProgramModel(*edited);
    // The whole object is compared, so an additional key would fail as well. The program type, the
    // media and the file are not part of this JSON; they travel beside it on the body and are
    // checked one by one below.
    EXPECT_EQ(body->toJson(), (QJsonObject{{"title", "Loop"},
                                           {"description", "Round and round"},
                                           {"public", true},
                                           {"robots", QJsonArray{3, 5}},
                                           {"virtual_env", true}}));
    EXPECT_EQ(body->identifier(), "svc-9");
    EXPECT_EQ(body->assetInfo(), chosen);
    EXPECT_EQ(body->media(), "https://cdn.example/clip.mp4") << "a program with media sends its full-size address";
    ASSERT_TRUE(body->programFile());
    EXPECT_EQ(body->programFile()->data(), "when started");
    // The type and the description were set on the edited program, not on its file, so the body's
    // file must have received them from the program.
    EXPECT_EQ(body->programFile()->programTypeValue(), 2);
    EXPECT_EQ(body->programFile()->name(), "Loop");
    EXPECT_EQ(body->programFile()->identifier(), "svc-9");
    EXPECT_EQ(body->programFile()->programDescription(), "Round and round");
    EXPECT_EQ(body->programFile()->store(), nullptr);

    const UploadableProgramModelPtr bare = ProgramEdits::uploadableProgramModel(*program("bare"));
    // An absent title or description leaves its key out, while the flags are sent as false and the
    // robots as an empty array.
    EXPECT_EQ(bare->toJson(), (QJsonObject{{"public", false}, {"robots", QJsonArray{}}, {"virtual_env", false}}));
    EXPECT_EQ(bare->media(), std::nullopt);
    EXPECT_EQ(bare->assetInfo(), nullptr);
}

TEST_F(ProgramFilesTest, TheMediaUploadBody) {
    auto content = std::make_shared<ContentModel>();
    content->setTitle("Dance");
    content->setContentDescription("A video");
    content->setRobots({robot(8)});
    content->setIsPublic(true);
    const auto chosen = std::make_shared<PHAssetInfo>(QUrl("file:///tmp/v.mov"), "/tmp/v.mov", 2);
    content->setAssetInfo(chosen);
    const auto body = ProgramEdits::uploadableMediaModel(*content);
    // Unlike the program body, the media body has no virtual_env key.
    EXPECT_EQ(body->toJson(), (QJsonObject{{"title", "Dance"}, {"description", "A video"}, {"robots", QJsonArray{8}}, {"public", true}}));
    EXPECT_EQ(body->assetInfo(), chosen);
    // The same rule holds for empty content: texts are left out, robots and public are still sent.
    EXPECT_EQ(ProgramEdits::uploadableMediaModel(ContentModel())->toJson(), (QJsonObject{{"robots", QJsonArray{}}, {"public", false}}));
}

}  // namespace
}  // namespace kuldar
