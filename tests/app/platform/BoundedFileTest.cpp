#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace kuldar;

namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString makeFile(const QTemporaryDir& folder, const QString& name, qint64 size) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: the file system holds none of it, so a read of it would have to fill memory.
    EXPECT_TRUE(file.resize(size));
    return file.fileName();
}

// A 300 MB program file is refused from its size alone: nothing of it is read, so the process
// does not grow, and the error names the file.
TEST(BoundedFile, AFileOverTheLimitIsRefusedBeforeAnyOfItIsRead) {
    QTemporaryDir folder;
    const QString huge = makeFile(folder, "huge.lab", 300LL * 1024 * 1024);
    const long before = peakResidentKilobytes();
    try {
        BoundedFile::read(huge, BoundedFile::programFileLimit, "program file");
        FAIL() << "read";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), BoundedFile::TooLarge);
        EXPECT_EQ(error.message(), "The program file " + huge + " is larger than 20 MB.");
    }
    EXPECT_LT(peakResidentKilobytes() - before, 10 * 1024) << "kilobytes the refusal took";
}

TEST(BoundedFile, AFileAtTheLimitIsReadWholeAndAMissingOneCannotBeRead) {
    QTemporaryDir folder;
    const QString full = makeFile(folder, "full.lab", 4096);
    EXPECT_EQ(BoundedFile::read(full, 4096, "program file").size(), 4096);
    EXPECT_THROW(BoundedFile::read(full, 4095, "program file"), Error);
    try {
        BoundedFile::read(folder.filePath("missing.lab"), 4096, "program file");
        FAIL() << "read";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), BoundedFile::CannotRead);
        EXPECT_TRUE(error.message().contains("missing.lab"));
    }
}

}  // namespace
