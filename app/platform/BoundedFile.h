#pragma once

#include <QByteArray>
#include <QString>

namespace kuldar {

// Files from outside (a program file opened, imported or left by an earlier version) are read
// whole only when their size, asked of the file system first, is within a limit: a huge file is
// refused at once, before any of it is read, with an error naming it.
class BoundedFile {
public:
    static inline const QString errorDomain = QStringLiteral("BoundedFile");
    enum Code { CannotRead = 1, TooLarge = 2 };

    // The largest program file the application reads or downloads.
    static constexpr qint64 programFileLimit = 20 * 1024 * 1024;
    // The largest picture or recording of the user's read to be sent with a program or an answer.
    static constexpr qint64 mediaFileLimit = 64 * 1024 * 1024;

    // Throws Error(TooLarge) "The <what> <path> is larger than <n> MB." when the file is larger
    // than `limit`, Error(CannotRead) when it cannot be read.
    static QByteArray read(const QString& path, qint64 limit, const QString& what);
    static void checkSize(const QString& path, qint64 limit, const QString& what);
    static QString megabytes(qint64 bytes);
};

}  // namespace kuldar
