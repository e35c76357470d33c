/*
 * Builds ZIP archives in a temporary folder, unpacks them into a folder two levels below it and
 * looks at what is on disk afterwards. A good archive must give its files in archive order; one
 * that is refused or damaged must give no value and leave the target folder empty. To prove the
 * latter, the tests list everything below the root except the archives, so a file that landed
 * beside the target shows up as well.
 */
#include "app/platform/firmware/QuaZipExtractor.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kuldar;

// GoogleTest finds PrintTo by the namespace of its argument, so this must stand in Qt's own
// namespace, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }
QT_END_NAMESPACE

namespace {

struct Entry {
    QString name;
    QByteArray content;
    quint32 mode = 0100644;  // a regular file; 0120777 is a link, whose content is its target
};

// Real ZIP archives, built in a temporary folder, unpacked into a folder beside them.
class QuaZipExtractorTest : public testing::Test {
protected:
    QString archive(const std::vector<Entry>& entries) {
        // The counter gives each archive a name of its own, as one test may build several.
        const QString path = root.filePath(QString("archive-%1.zip").arg(++archives));
        QuaZip zip(path);
        EXPECT_TRUE(zip.open(QuaZip::mdCreate));
        for (const Entry& entry : entries) {
            QuaZipNewInfo info(entry.name);
            // The upper 16 bits of the attributes hold the Unix mode: 0100644 is 0x81A4, stored as
            // 0x81A40000. This is how an entry comes to be marked as a link.
            info.externalAttr = entry.mode << 16;
            QuaZipFile file(&zip);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly, info));
            file.write(entry.content);
            // An entry is closed before the next one is opened, since the archive is written one
            // entry at a time.
            file.close();
        }
        zip.close();
        return path;
    }
    std::optional<std::vector<std::filesystem::path>> unpack(const QString& path, QuaZipExtractor extractor = QuaZipExtractor()) {
        return extractor.extract(path.toStdString(), target.toStdString());
    }
    // Everything below the root but the archives themselves.
    QStringList filesBelowRoot() const {
        QStringList found;
        QDirIterator it(root.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(".zip")) found.append(QDir(root.path()).relativeFilePath(path));
        }
        // A directory is read in no fixed order, so the names are sorted for comparing.
        found.sort();
        return found;
    }

    QTemporaryDir root;
    // Uses root, so it must be declared after it.
    QString target = root.filePath("update-1/archive-1");
    int archives = 0;
    // The two levels keep an escape within sight: "../x.bin" would land in update-1/x.bin, still
    // below the root.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(target)); }
};

TEST_F(QuaZipExtractorTest, UnpacksEveryEntryUnderItsRelativeNameInArchiveOrder) {
    // The folder entry "fw/" is not among the files returned, and the leading "./" is dropped from
    // the path of app.dat.
    const auto files = unpack(archive({{"fw/", ""}, {"fw/app.bin", "image"}, {"./fw/app.dat", "init"}, {"readme.txt", "hello"}}));
    ASSERT_TRUE(files);
    const std::vector<std::filesystem::path> expected{(target + "/fw/app.bin").toStdString(), (target + "/fw/app.dat").toStdString(),
                                                      (target + "/readme.txt").toStdString()};
    EXPECT_EQ(*files, expected);
    QFile image(target + "/fw/app.bin");
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll(), "image");
}

TEST_F(QuaZipExtractorTest, RefusesArchivesThatWouldWriteOutsideTheFolderAndLeavesNothing) {
    // An absolute path outside the root, which the listing cannot see, so it is checked by itself
    // below. The random part keeps a file of another run from upsetting that check.
    const QString outside = QDir::tempPath() + "/kq-zip-slip-" + QUuid::createUuid().toString(QUuid::Id128) + ".bin";
    // Except for the lone link, a valid entry comes before the bad one, so files or folders made
    // before the refusal have to be gone too. A link is refused by its mode, even when its name
    // ends in a slash like a folder's.
    const std::vector<std::vector<Entry>> refused{
        {{"good.bin", "good"}, {"../x.bin", "escaped"}},
        {{"good.bin", "good"}, {outside, "absolute"}},
        {{"dir/good.bin", "good"}, {"dir/../../x.bin", "escaped"}},
        {{"good.bin", "good"}, {"link", root.path().toUtf8(), 0120777}},
        {{"dir/", "", 0120777}},
        // Refused for another reason after a folder was made: the folder goes too.
        {{"d/", "", 040755}, {"d", "a file where the folder is"}},
        {{"a/b/", "", 040755}, {"a/b/c.bin", "good"}, {"a/b", "a file where the folder is"}},
    };
    for (const auto& entries : refused) {
        EXPECT_EQ(unpack(archive(entries)), std::nullopt) << entries.back().name.toStdString();
        EXPECT_EQ(filesBelowRoot(), QStringList({"update-1", "update-1/archive-1"})) << entries.back().name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(root.filePath("x.bin")));
    EXPECT_FALSE(QFile::exists(root.filePath("update-1/x.bin")));
}

TEST_F(QuaZipExtractorTest, RefusesArchivesBeyondItsLimits) {
    const QByteArray big(4096, 'x');  // compresses to little: the unpacked size counts
    // Each file fits into 6000 bytes but together they need 8192, so the limit counts the whole
    // archive. The next archive is small enough but has three entries where two are allowed.
    EXPECT_EQ(unpack(archive({{"a.bin", big}, {"b.bin", big}}), QuaZipExtractor(6000)), std::nullopt);
    EXPECT_EQ(unpack(archive({{"a.bin", "a"}, {"b.bin", "b"}, {"c.bin", "c"}}), QuaZipExtractor(1024, 2)), std::nullopt);
    EXPECT_EQ(filesBelowRoot(), QStringList({"update-1", "update-1/archive-1"}));
    // One file of 4096 bytes stays below the same limit and is unpacked.
    EXPECT_TRUE(unpack(archive({{"a.bin", big}}), QuaZipExtractor(6000)));
}

TEST_F(QuaZipExtractorTest, DamagedMissingOrForeignFilesCannotBeUnpacked) {
    // Bytes that do not compress, so the middle of the archive is the entry's data.
    QByteArray noise(40000, 0);
    quint32 state = 12345;
    // A fixed seed gives the same bytes on each run. The unsigned arithmetic wraps, and the top
    // byte is taken because the low bits of such a generator repeat after a few steps.
    for (char& byte : noise) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    const QString good = archive({{"app.bin", noise}});
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // XOR with a nonzero value is sure to change the byte. The length stays the same, so the
    // archive's structure still reads and the entry's data alone is wrong.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    // Reading left the position at the end; going back makes the write replace the old bytes
    // rather than append to them.
    file.seek(0);
    file.write(bytes);
    file.close();
    EXPECT_EQ(unpack(good), std::nullopt);

    QFile foreign(root.filePath("foreign.zip"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("this is no archive");
    foreign.close();
    EXPECT_EQ(unpack(root.filePath("foreign.zip")), std::nullopt);
    EXPECT_EQ(unpack(root.filePath("missing.zip")), std::nullopt);
    EXPECT_EQ(filesBelowRoot(), QStringList({"update-1", "update-1/archive-1"}));
}

}  // namespace
