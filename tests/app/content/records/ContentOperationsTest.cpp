/*
 * Exercises content and program records: canvas words, status text, equality, local media, creator
 * names, look-ups and the making of programs with their files. Records are built in memory first;
 * those handed to stored() can then be found by the static look-ups, which go through the default
 * store. The link from a program to its file is followed through deletion and replacement inside
 * store->write(). The signed-in user, the default store and the robot sync are shared hooks, so a
 * test that installs its own object or function there takes it out again before it ends.
 */
#include "app/foundation/core/Profile.h"
#include "app/content/robots/RobotType.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/content/records/RecordsFixture.h"
#include "tests/app/foundation/core/FixedUserSource.h"

namespace kuldar::test {
namespace {

// A profile with a fixed name and no picture, so that a creator name taken from the signed-in user
// can be recognised as "ada".
class Named : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("ada"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
};

// Goes through RobotModel, whose identifier is an int, so the numbers used here must fit one.
std::shared_ptr<RobotModelRecord> robot(qint64 identifier) {
    RobotModel model;
    model.identifier = int(identifier);
    return RobotModelRecord::fromRobotModel(model);
}

// Reduces robots to their identifiers, keeping order and duplicates, so a comparison checks the
// sequence and not which record objects are held.
QList<std::optional<qint64>> identifiers(const RobotModelList& robots) {
    QList<std::optional<qint64>> found;
    for (const auto& one : robots) found.append(one->identifier());
    return found;
}

// A template because the tests give the same identifier to records of different classes; the local
// id is passed separately to show which of the two an operation goes by.
template <class T>
std::shared_ptr<T> withIdentifier(const QString& localId, const std::optional<QString>& identifier) {
    auto record = std::make_shared<T>();
    record->setLocalId(localId);
    record->setIdentifier(identifier);
    return record;
}

// The file the program links, without the look-up.
ProgramFileModelPtr linkedFile(const ProgramModel& program) {
    // The cast gives null for an empty link as well as for a record of another class.
    return std::dynamic_pointer_cast<ProgramFileModel>(program.link("programFile"));
}

using ContentOperations = RecordsTest;

// The words are matched with their case, so "Draw" is as unknown as "sketch". Unknown and missing
// words both read as 0, the number of "block", so the number alone cannot tell them apart.
TEST_F(ContentOperations, ProgramTypeWords) {
    ContentModel content;
    for (const auto& [word, value] : QList<std::pair<std::optional<QString>, int>>{
             {"block", 0}, {"draw", 1}, {"text", 2}, {"Draw", 0}, {"sketch", 0}, {std::nullopt, 0}}) {
        content.setProgramType(word);
        EXPECT_EQ(content.programTypeValue(), value) << word.value_or("none").toStdString();
    }
    content.setProgramTypeValue(2);
    EXPECT_EQ(content.programType(), "text");
    // A number without a word clears the word; the "text" set just before must not remain.
    content.setProgramTypeValue(3);
    EXPECT_FALSE(content.programType());
}

// The public flag is weighed before the status word. Without it a "rejected" item is shown as such
// and the other rows are private, even one whose word is "public". With it, a word other than
// "public" reads as in review, including "rejected".
TEST_F(ContentOperations, ReviewStatusTable) {
    const struct {
        bool isPublic;
        std::optional<QString> status;
        const char* text;
        std::optional<TrovColor> color;
    } cases[] = {
        {false, "rejected", "Rejected", TrovColor::quevRed()},
        {false, "public", "Private", TrovColor::cardViewInlineDetailTextColor()},
        {false, std::nullopt, "Private", TrovColor::cardViewInlineDetailTextColor()},
        {true, "public", "Public", TrovColor::quevGreen()},
        {true, "rejected", "In Review", TrovColor::quevYellow()},
        {true, "in review", "In Review", TrovColor::quevYellow()},
    };
    for (const auto& c : cases) {
        ContentModel content;
        content.setIsPublic(c.isPublic);
        content.setStatus(c.status);
        EXPECT_EQ(content.statusString(), c.text);
        EXPECT_EQ(content.statusColor(), c.color) << c.text;
    }
}

// The records have different local ids throughout, so a match can come only from class and
// identifier. "7" on a program, a sample program and a content item makes three unequal records.
TEST_F(ContentOperations, EqualWhenExactlyTheSameClassAndIdentifier) {
    const auto a = withIdentifier<ProgramModel>("a", "7");
    const auto b = withIdentifier<ProgramModel>("b", "7");
    EXPECT_TRUE(a->isEqual(*b));
    // Equal records must hash alike, or a hashed container would keep both.
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(*withIdentifier<ProgramModel>("c", "8")));
    EXPECT_FALSE(a->isEqual(*withIdentifier<SampleProgramModel>("d", "7")));
    EXPECT_FALSE(a->isEqual(*withIdentifier<ContentModel>("e", "7")));
    // Two missing identifiers do not match each other, otherwise all unidentified items would
    // count as one.
    EXPECT_FALSE(withIdentifier<ContentModel>("f", std::nullopt)->isEqual(*withIdentifier<ContentModel>("g", std::nullopt)));
}

// Both robots with identifier 0 are dropped and the rest keep their order: 0, 9, 107, 0 becomes 9,
// 107.
TEST_F(ContentOperations, CompatibleRobotsLeaveOutOnlyTheNoRobotRow) {
    ContentModel content;
    content.setRobots({robot(0), robot(9), robot(107), robot(0)});
    EXPECT_EQ(identifiers(content.compatibleRobots()), (QList<std::optional<qint64>>{9, 107}));
}

// Covers the three states in turn: nothing set gives no asset, attached media gives an asset built
// from it, and a chosen asset wins over the media that is still attached.
TEST_F(ContentOperations, LocalAssetFromTheChosenMediaElseTheAttachedOne) {
    ContentModel content;
    EXPECT_FALSE(content.getLocalAsset());
    content.setLocalMedia(LocalMediaInfoModel::initWithPath("file:///home/u/clip.mp4", "/home/u/clip.mp4", PHAssetInfo::Video));
    // The media's path becomes the address of both the asset and its preview, and its asset id
    // becomes the local asset id.
    const auto attached = content.getLocalAsset();
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->mediaUrl(), QUrl("file:///home/u/clip.mp4"));
    EXPECT_EQ(attached->mediaPreviewUrl(), attached->mediaUrl());
    EXPECT_EQ(attached->localAssetId(), "/home/u/clip.mp4");
    EXPECT_TRUE(attached->isVideo());
    const auto chosen = std::make_shared<PHAssetInfo>(QUrl("file:///p.png"), "/p.png", PHAssetInfo::Image);
    content.setAssetInfo(chosen);
    // Compares pointers: the chosen asset itself comes back, not one rebuilt from its fields.
    EXPECT_EQ(content.getLocalAsset(), chosen);

    // The conversion in the other direction. The path holds the whole address with its scheme,
    // while the plain file path is kept as the asset id.
    const auto media = LocalMediaInfoModel::localMediaInfoFrom(*chosen);
    EXPECT_EQ(media->path(), "file:///p.png");
    EXPECT_EQ(media->assetId(), "/p.png");
    EXPECT_EQ(media->type(), PHAssetInfo::Image);
}

// Here an identifier is a file path, and it yields an asset only while a regular file exists
// there. A missing file and a directory both give null.
TEST_F(ContentOperations, AssetsOfLocalIdentifiersAreFiles) {
    QFile picture(folder.filePath("pic.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray::fromHex("89504e470d0a1a0a"));
    // Closing writes out the buffered bytes, so the file is complete on disk before it is looked
    // up.
    picture.close();
    const auto asset = PHAssetInfo::assetInfoFromIdentifier(picture.fileName());
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->mediaType(), PHAssetInfo::Image);
    EXPECT_EQ(asset->mediaUrl(), QUrl::fromLocalFile(picture.fileName()));
    EXPECT_FALSE(PHAssetInfo::assetInfoFromIdentifier(folder.filePath("missing.png")));
    EXPECT_FALSE(PHAssetInfo::assetInfoFromIdentifier(folder.path()));

    // A file chosen by its address: a picture whose preview is the same file.
    const PHAssetInfo chosen(QUrl::fromLocalFile(picture.fileName()), QString(), PHAssetInfo::Image);
    EXPECT_EQ(chosen.mediaPreviewUrl(), QUrl::fromLocalFile(picture.fileName()));
    EXPECT_EQ(chosen.mediaUrl(), chosen.mediaPreviewUrl());
    // An empty local id stays empty; it is not derived from the address.
    EXPECT_TRUE(chosen.localAssetId().isEmpty());
    EXPECT_FALSE(chosen.isVideo());
    ASSERT_TRUE(picture.remove());
    EXPECT_FALSE(PHAssetInfo::assetInfoFromIdentifier(picture.fileName())) << "a removed file is no media";
}

// Only the user's own programs fall back to the signed-in user: another's program (a class's,
// one opened by its link) names nobody rather than the one signed in.
TEST_F(ContentOperations, CreatorNameFallsBackToTheSignedInUserForTheirOwnPrograms) {
    // The source is installed by address, so this object has to outlive its installation. It is
    // taken out again below before it goes out of scope.
    const FixedUser ada(std::nullopt, SignedInUser{}, std::make_shared<Named>());
    SignedInUserSource::install(&ada);
    ContentModel content;
    ProgramModel program;
    // A plain content item stays nameless even while somebody is signed in; the fallback belongs
    // to programs.
    EXPECT_FALSE(content.creatorName());
    EXPECT_EQ(program.creatorName(), "ada");
    // The content type decides whether the fallback applies. These two types mark programs of
    // others, so they give no name, while the untouched program above gives "ada".
    for (qint64 others : {ProgramModel::ContentTypeDetails, ProgramModel::ContentTypeClass}) {
        ProgramModel another;
        another.setContentType(others);
        EXPECT_FALSE(another.creatorName()) << others;
    }
    // Each step adds a stronger source: the creator replaces the signed-in name, and the owner's
    // name then replaces the creator although that is still set.
    program.setCreator("maker");
    EXPECT_EQ(program.creatorName(), "maker");
    program.setOwnerName("owner");
    EXPECT_EQ(program.creatorName(), "owner");
    SignedInUserSource::install(nullptr);
    EXPECT_FALSE(ProgramModel().creatorName());
}

// Both records share identifier "7" and challenge "c1" and differ in class and local id. Each
// class must find its own record, so a look-up that ignored the class could return the wrong one.
TEST_F(ContentOperations, LookupsAnswerRecordsOfTheReceivingClass) {
    auto program = withIdentifier<ProgramModel>("p", "7");
    program->setChallengeId("c1");
    auto sample = withIdentifier<SampleProgramModel>("s", "7");
    sample->setChallengeId("c1");
    stored(program);
    stored(sample);
    EXPECT_EQ(ProgramModel::programFromIdentifier("7"), program);
    EXPECT_EQ(SampleProgramModel::programFromIdentifier("7"), sample);
    EXPECT_EQ(ProgramModel::localIdFromIdentifier("7"), "p");
    EXPECT_EQ(SampleProgramModel::localIdFromIdentifier("7"), "s");
    EXPECT_EQ(ProgramModel::programFromChallengeLocalId("c1"), program);
    EXPECT_EQ(SampleProgramModel::programFromChallengeLocalId("c1"), sample);
    EXPECT_FALSE(ProgramModel::programFromIdentifier("8"));
    EXPECT_FALSE(ProgramModel::localIdFromIdentifier("8"));
    // Without a default store a look-up answers nothing, even for an identifier that was found a
    // moment ago.
    ObjectStore::setDefaultStore(nullptr);
    EXPECT_FALSE(ProgramModel::programFromIdentifier("7"));
}

// The virtual robot query accepts any content item and also null. It is true for the two program
// classes with the flag set, and false for a plain content item or no item.
TEST_F(ContentOperations, VirtualRobotAndSyncQueries) {
    auto program = std::make_shared<ProgramModel>();
    program->setVirtualEnv(true);
    auto sample = std::make_shared<SampleProgramModel>();
    sample->setVirtualEnv(true);
    EXPECT_TRUE(ProgramModel::isUseVirtualRobotForProgram(program.get()));
    EXPECT_TRUE(ProgramModel::isUseVirtualRobotForProgram(sample.get()));
    EXPECT_FALSE(ProgramModel::isUseVirtualRobotForProgram(std::make_shared<ContentModel>().get()));
    EXPECT_FALSE(ProgramModel::isUseVirtualRobotForProgram(nullptr));
    // The three flags are derived from one status number: 1 and 2 are dirty, 2 is also waiting for
    // deletion, and 3 is syncing without being dirty.
    const struct {
        int status;
        bool dirty, pendingDelete, syncing;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, false, false, true}};
    for (const auto& c : cases) {
        program->setDatabaseStatus(c.status);
        EXPECT_EQ(program->isDirty(), c.dirty) << c.status;
        EXPECT_EQ(program->pendingDelete(), c.pendingDelete) << c.status;
        EXPECT_EQ(program->syncing(), c.syncing) << c.status;
    }
}

// Separates what programFile() answers from what the program links. A deleted file is replaced by
// the stored one with the program's identifier, but a stored program can take over the new link
// only inside a write transaction.
TEST_F(ContentOperations, ProgramFileIsLookedUpAgainOnceItsRecordWasDeleted) {
    auto program = ProgramModel::initWithTitle("Spin", 0, false);
    const auto firstFile = program->programFile();
    program = stored(program);
    ASSERT_EQ(program->programFile(), firstFile);

    auto replacement = ProgramFileModel::init();
    replacement->setLocalId("other");
    // The shared identifier is what lets the program find this file; its local id is deliberately
    // different.
    replacement->setIdentifier(program->identifier());
    store->write([&] {
        store->deleteObject(firstFile);
        store->addOrUpdate(replacement);
    });
    // The answer comes from the look-up, since the linked file was deleted. Reading it here must
    // not change the stored program, which the next check confirms.
    EXPECT_EQ(program->programFile(), replacement);
    EXPECT_FALSE(linkedFile(*program)) << "outside a write transaction the held link stays as it is";
    // The same read inside a transaction also stores the link, so this getter has a lasting effect
    // there.
    store->write([&] { EXPECT_EQ(program->programFile(), replacement); });
    EXPECT_EQ(linkedFile(*program), replacement);

    // A plain program holding a file that was deleted takes the stored one and keeps it.
    auto plain = std::make_shared<ProgramModel>();
    plain->setIdentifier(program->identifier());
    plain->setProgramFile(replacement);
    auto newest = ProgramFileModel::init();
    newest->setLocalId("newest");
    newest->setIdentifier(program->identifier());
    store->write([&] {
        store->deleteObject(replacement);
        store->addOrUpdate(newest);
    });
    // This program was never stored, so the read may update its link without a transaction.
    EXPECT_EQ(plain->programFile(), newest);
    EXPECT_EQ(linkedFile(*plain), newest);
    // With neither a file nor an identifier there is nothing to look up, and the answer is null.
    EXPECT_FALSE(std::make_shared<ProgramModel>()->programFile());
}

// The file's name, description, canvas, media and images are carried over to the program. Robot 9
// is listed twice and kept once at its first place, so 9, 5, 9, 18 becomes 9, 5, 18.
TEST_F(ContentOperations, ProgramsMadeForAFileTakeItsFieldsAndMergedRobots) {
    auto file = ProgramFileModel::initWithType(2);
    file->setName("Lights");
    file->setProgramDescription("Blinks");
    file->setIdentifier("file-id");
    file->setMedia("https://m.invalid/p.png");
    file->setMediaType("image/png");
    file->setRobots({robot(9), robot(5), robot(9), robot(18)});
    auto images = std::make_shared<ImageContainerModel>();
    auto large = std::make_shared<ImageModel>();
    large->setImageUrl("https://l.invalid/big.png");
    images->setLarge(large);
    file->setImages({images});

    const auto program = ProgramModel::initWithProgramFile(file);
    EXPECT_EQ(program->title(), "Lights");
    EXPECT_EQ(program->programTypeValue(), 2);
    EXPECT_EQ(program->contentDescription(), "Blinks");
    EXPECT_EQ(program->programFile(), file);
    EXPECT_EQ(program->identifier(), "file-id");
    EXPECT_EQ(program->localId()->size(), 36);
    // A second program for the same file gets another local id, although the identifier is taken
    // from the file.
    EXPECT_NE(program->localId(), ProgramModel::initWithProgramFile(file)->localId());
    EXPECT_TRUE(program->createdDate() && program->createdDate() == program->modifiedDate());
    EXPECT_EQ(program->images().size(), 1);
    // The full image is the address of the large one. No smaller image was set, and the thumbnail
    // does not fall back to the large one.
    EXPECT_EQ(program->fullImage(), "https://l.invalid/big.png");
    EXPECT_FALSE(program->thumbnail());
    EXPECT_EQ(program->media(), "https://m.invalid/p.png");
    EXPECT_EQ(program->mediaType(), "image/png");
    ASSERT_TRUE(program->assetInfo());
    // The asset stands for media at a web address, so it has no local id.
    EXPECT_TRUE(program->assetInfo()->localAssetId().isEmpty());
    EXPECT_EQ(identifiers(program->robots()), (QList<std::optional<qint64>>{9, 5, 18}));
    // The merged list is written back to the file as well, so making a program changes the file it
    // is given.
    EXPECT_EQ(identifiers(file->robots()), identifiers(program->robots()));

    // An installed sync function decides the robots: its single 3 replaces the merged list of 9, 5
    // and 18.
    ProgramModel::installRobotSync([](ProgramModel&, ProgramFileModel&) { return RobotModelList{robot(3)}; });
    EXPECT_EQ(identifiers(ProgramModel::initWithProgramFile(file)->robots()), (QList<std::optional<qint64>>{3}));
    // The function is shared by all programs, so it is emptied here to keep it from reaching later
    // tests.
    ProgramModel::installRobotSync({});
}

// The program and its file share both ids, while the identifier and the local id differ from each
// other. The file starts with empty text as its data, and the canvas number 1 appears as "draw" on
// both.
TEST_F(ContentOperations, NewProgramsHaveANewFileOfTheirCanvas) {
    const auto program = ProgramModel::initWithTitle("Draw me", 1, true);
    const auto file = program->programFile();
    ASSERT_TRUE(file);
    EXPECT_NE(program->identifier(), program->localId());
    EXPECT_EQ(file->localId(), program->localId());
    EXPECT_EQ(file->identifier(), program->identifier());
    EXPECT_EQ(file->name(), "Draw me");
    EXPECT_EQ(file->programType(), "draw");
    EXPECT_EQ(file->data(), "");
    EXPECT_EQ(program->programType(), "draw");
    EXPECT_TRUE(program->virtualEnv());
    EXPECT_TRUE(program->assetInfo());
    // Making a program does not store it; that is a separate step for the caller.
    EXPECT_FALSE(program->store());
}

}  // namespace
}  // namespace kuldar::test
