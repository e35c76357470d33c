#pragma once

#include "tests/app/platform/TestVideo.h"
#include "tests/support/TemporaryFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace kuldar::test {

// A temporary folder of real pictures, videos and other files.
class PhotoFolder {
public:
    QString path() const { return QString::fromStdString(folder_.path().string()); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    // A picture of one colour, written in the format its name says.
    QString addPicture(const QString& name, const QColor& color, QSize size = {160, 120}) const {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        EXPECT_TRUE(picture.save(filePath(name)));
        return filePath(name);
    }
    // A short video of one pattern; the reason when GStreamer cannot make one here.
    QString addVideo(const QString& name, const QString& pattern = QStringLiteral("red")) const {
        return makeTestVideo(filePath(name), pattern, 5);
    }
    QString addFile(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return filePath(name);
    }
    void remove(const QString& name) const { EXPECT_TRUE(QFile::remove(filePath(name))); }
    void rename(const QString& from, const QString& to) const { EXPECT_TRUE(QFile::rename(filePath(from), filePath(to))); }

private:
    kq::test::TemporaryFolder folder_{"kq-photos"};
};

}  // namespace kuldar::test
