/*
 * Checks what PhotoLibrary lists from a folder and how it reports that the folder has changed. The
 * tests write files through PhotoFolder, fetch a result, alter the files and compare the old
 * result with a new fetch, either directly through changedSince() or through the change handed to
 * a registered observer. Work put on the main queue waits in a ManualQueue until a test runs it.
 * For the folder picker, a recording dialog is installed whose answer the test gives itself.
 */
#include "tests/app/platform/PhotoFolder.h"
#include "tests/support/SpinUntil.h"

#include "app/platform/FileDialogs.h"
#include "app/platform/PhotoChange.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/PhotoLibraryChangeObserver.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QFileInfo>

#include <unistd.h>

namespace kuldar::test {
namespace {

using Move = PhotoFetchResultChangeDetails::Move;

// Identifiers are full paths inside a temporary folder, so the tests compare bare file names, in
// the order of the result.
QStringList namesOf(const PhotoFetchResult& result) {
    QStringList names;
    for (const PhotoAsset& asset : result.assets()) names.append(QFileInfo(asset.localIdentifier()).fileName());
    return names;
}

class RecordingObserver : public PhotoLibraryChangeObserver {
public:
    // Each change is kept by value, so a test can look into it after the call has returned.
    void photoLibraryDidChange(const PhotoChange& change) override { changes.append(change); }
    QList<PhotoChange> changes;
};

class PhotoLibraryTest : public testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override { MainQueue::install(nullptr); }

    // The details of `before` once the folder has changed, looked at now.
    std::optional<PhotoFetchResultChangeDetails> changedSince(const PhotoFetchResult& before) {
        // The new fetch uses the filter of the old result, so files of another kind do not show up
        // as differences. An empty optional means the list is unchanged.
        return PhotoFetchResultChangeDetails::between(before, library.fetchAssets(before.filter()));
    }

    ManualQueue queue;
    PhotoFolder photos;
    // Declared after photos because its initializer reads the folder's path, and members are built
    // in the order of declaration.
    PhotoLibrary library{photos.path()};
};

TEST_F(PhotoLibraryTest, HoldsTheImagesAndVideosOfTheFolderInNameOrder) {
    photos.addPicture("b.jpg", Qt::green);
    photos.addPicture("a.png", Qt::red);
    // Twelve bytes are no playable clip, yet the file must be listed as a video: listing does not
    // depend on decoding it.
    photos.addFile("c.avi", "RIFF....AVI ");
    photos.addFile("notes.txt", "not media");
    photos.addPicture(".hidden.png", Qt::blue);
    // A folder with a picture's name, to check that the ending alone does not make an asset.
    ASSERT_TRUE(QDir(photos.path()).mkdir("inner.png"));

    EXPECT_EQ(namesOf(library.fetchAssets(PhotoFetchFilter::All)), QStringList({"a.png", "b.jpg", "c.avi"}));
    EXPECT_EQ(namesOf(library.fetchAssets(PhotoFetchFilter::Images)), QStringList({"a.png", "b.jpg"}));
    EXPECT_EQ(namesOf(library.fetchAssets(PhotoFetchFilter::Videos)), QStringList({"c.avi"}));
    const PhotoAsset first = library.fetchAssets(PhotoFetchFilter::All).objectAtIndex(0);
    EXPECT_EQ(first.localIdentifier(), photos.filePath("a.png"));
    EXPECT_EQ(first.mediaType(), PhotoAssetMediaType::Image);
}

TEST_F(PhotoLibraryTest, AFolderThatIsNotThereHoldsNothing) {
    PhotoLibrary missing(photos.filePath("gone"));
    EXPECT_FALSE(missing.hasFolder());
    EXPECT_EQ(missing.fetchAssets(PhotoFetchFilter::All).count(), 0);
    EXPECT_TRUE(library.hasFolder());
}

TEST_F(PhotoLibraryTest, TellsRemovalsInsertionsAndRewritesItemByItem) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) photos.addPicture(name, Qt::red);
    const PhotoFetchResult before = library.fetchAssets(PhotoFetchFilter::All);
    photos.remove("b.png");
    photos.addPicture("bb.png", Qt::green);
    photos.addPicture("e.png", Qt::green);
    photos.addPicture("d.png", Qt::blue, {50, 50});  // rewritten: another size

    const auto details = changedSince(before);
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->hasIncrementalChanges());
    EXPECT_EQ(namesOf(details->fetchResultAfterChanges()), QStringList({"a.png", "bb.png", "c.png", "d.png", "e.png"}));
    // Removed indexes count in the old list, where b.png stood at 1; inserted ones count in the
    // new list, where bb.png is at 1 and e.png at 4. d.png is at 3 in both.
    EXPECT_EQ(details->removedIndexes(), QList<int>({1}));
    EXPECT_EQ(details->insertedIndexes(), QList<int>({1, 4}));
    EXPECT_EQ(details->changedIndexes(), QList<int>({3}));
    EXPECT_TRUE(details->moves().isEmpty());
}

// A renamed file is the same item: it moves to its new place and is shown again under its name.
TEST_F(PhotoLibraryTest, ARenameIsAMoveOfTheSameItem) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) photos.addPicture(name, Qt::red);
    const PhotoFetchResult before = library.fetchAssets(PhotoFetchFilter::All);
    photos.rename("a.png", "z.png");
    photos.rename("d.png", "0.png");

    const auto details = changedSince(before);
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->hasIncrementalChanges());
    EXPECT_EQ(namesOf(details->fetchResultAfterChanges()), QStringList({"0.png", "b.png", "c.png", "z.png"}));
    EXPECT_TRUE(details->removedIndexes().isEmpty());
    EXPECT_TRUE(details->insertedIndexes().isEmpty());
    // Each move is {old index, new index}: a.png went from 0 to 3 as z.png, and d.png from 3 to 0
    // as 0.png. b.png and c.png keep their places and are not mentioned.
    EXPECT_EQ(details->moves(), QList<Move>({{0, 3}, {3, 0}}));
    EXPECT_EQ(details->changedIndexes(), QList<int>({0, 3}));
}

TEST_F(PhotoLibraryTest, NothingToTellWhenTheFetchedKindsStayTheSame) {
    photos.addPicture("a.png", Qt::red);
    const PhotoFetchResult before = library.fetchAssets(PhotoFetchFilter::Images);
    photos.addFile("clip.avi", "RIFF....AVI ");
    photos.addFile("notes.txt", "other");
    EXPECT_FALSE(changedSince(before));
}

// Two names of one file cannot be told apart by a list of moves: the whole list is shown anew.
TEST_F(PhotoLibraryTest, HardLinksAndAnotherFolderAreNotIncremental) {
    photos.addPicture("a.png", Qt::red);
    const PhotoFetchResult before = library.fetchAssets(PhotoFetchFilter::All);
    // link() gives the file a second name on the same inode, so the file's identity does not say
    // which of the two entries is the old one.
    ASSERT_EQ(::link(QFile::encodeName(photos.filePath("a.png")).constData(), QFile::encodeName(photos.filePath("b.png")).constData()), 0);
    const auto linked = changedSince(before);
    ASSERT_TRUE(linked);
    EXPECT_FALSE(linked->hasIncrementalChanges());
    // The new list is complete, but the index lists stay empty; a caller must check
    // hasIncrementalChanges() before relying on them.
    EXPECT_EQ(linked->fetchResultAfterChanges().count(), 2);
    EXPECT_TRUE(linked->insertedIndexes().isEmpty());

    PhotoFolder other;
    other.addPicture("a.png", Qt::red);
    const auto moved = PhotoFetchResultChangeDetails::between(before, PhotoLibrary(other.path()).fetchAssets(PhotoFetchFilter::All));
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->hasIncrementalChanges());
}

// The watcher's events come as the file system sends them; once they have, one look at the
// folder tells every observer.
TEST_F(PhotoLibraryTest, ObserversHearOfFilesAddedWhileWatched) {
    const PhotoFetchResult before = library.fetchAssets(PhotoFetchFilter::All);
    RecordingObserver observer;
    library.registerChangeObserver(&observer);
    photos.addPicture("new.png", Qt::red);
    // Each round pumps both queues, as the change may need one after the other: processEvents()
    // lets Qt deliver the watcher's signal, and runUntilIdle() runs what was put on the main
    // queue.
    spinUntil([&] {
        QApplication::processEvents();
        queue.runUntilIdle();
        return !observer.changes.isEmpty();
    });
    ASSERT_EQ(observer.changes.size(), 1);
    const auto details = observer.changes.first().changeDetailsForFetchResult(before);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->insertedIndexes(), QList<int>({0}));

    library.unregisterChangeObserver(&observer);
    photos.addPicture("later.png", Qt::red);
    // Asks for a look directly rather than waiting for the watcher; the count stays at one because
    // the observer has left.
    library.reloadFolder();
    EXPECT_EQ(observer.changes.size(), 1);
}

TEST_F(PhotoLibraryTest, AChosenFolderIsRememberedAndToldAsANewList) {
    class Dialogs : public FileDialogs {
    public:
        void openFiles(QWidget*, const QStringList&, FilesChosen) override {}
        // Opens nothing: it notes the start folder and keeps the callback, so the test can answer
        // later, as a user would.
        void chooseFolder(QWidget*, const QString&, const QString& start, FolderChosen chosen) override {
            starts.append(start);
            answer = std::move(chosen);
        }
        QStringList starts;
        FolderChosen answer;
    } dialogs;
    FileDialogs::install(&dialogs);
    QString remembered;
    PhotoLibrary chosen(photos.path(), [&](const QString& folder) { remembered = folder; });
    const PhotoFetchResult before = chosen.fetchAssets(PhotoFetchFilter::All);
    RecordingObserver observer;
    chosen.registerChangeObserver(&observer);
    PhotoFolder other;
    other.addPicture("x.png", Qt::red);

    chosen.presentLimitedLibraryPickerFromViewController(nullptr);
    ASSERT_EQ(dialogs.starts, QStringList({photos.path()}));
    // A null path means the dialog was cancelled: no change is told, and the picker can be opened
    // again.
    dialogs.answer(QString());  // cancelled
    EXPECT_TRUE(observer.changes.isEmpty());
    chosen.presentLimitedLibraryPickerFromViewController(nullptr);
    dialogs.answer(other.path());
    // Uninstalled while dialogs still exists, so no installed pointer to this local outlives the
    // test.
    FileDialogs::install(nullptr);

    EXPECT_EQ(remembered, other.path());
    EXPECT_EQ(chosen.folder(), other.path());
    ASSERT_EQ(observer.changes.size(), 1);
    const auto details = observer.changes.first().changeDetailsForFetchResult(before);
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->hasIncrementalChanges());
    EXPECT_EQ(namesOf(details->fetchResultAfterChanges()), QStringList({"x.png"}));
}

TEST(FileDialogsTest, NameFiltersHoldThePatternsOfEveryType) {
    const QString png = FileDialogs::nameFilterForMimeTypes({"image/png"});
    EXPECT_TRUE(png.contains("*.png")) << qPrintable(png);
    EXPECT_FALSE(png.contains("*.jpg"));
    const QString media = FileDialogs::nameFilterForMimeTypes({"image/*", "video/*", "image/*"});
    for (const char* pattern : {"*.png", "*.jpg", "*.mp4", "*.avi"}) EXPECT_TRUE(media.contains(pattern)) << pattern;
    EXPECT_TRUE(media.startsWith("Images, Videos ("));
    // No types, or none that are known, give an empty filter instead of a title without patterns.
    EXPECT_TRUE(FileDialogs::nameFilterForMimeTypes({}).isEmpty());
    EXPECT_TRUE(FileDialogs::nameFilterForMimeTypes({"no/such-type"}).isEmpty());
}

}  // namespace
}  // namespace kuldar::test
