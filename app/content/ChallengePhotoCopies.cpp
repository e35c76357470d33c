/*
 * Writes photo answers to a folder per challenge and removes that folder as a whole. Both paths
 * get the folder from folderOf(), so a challenge's copies are found again from its identifier
 * alone. Identifier and suffix are reduced to plain characters before they become part of a path.
 */
#include "app/content/ChallengePhotoCopies.h"

#include "app/content/ContentManager.h"
#include "app/platform/StringTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace kuldar {

namespace {

// A plain name stays as it is (and readable); anything else, which could leave the folder, is
// replaced by its digest.
QString safeName(const QString& name) {
    // For example "abc-1" stays as it is, while "../x" becomes 64 hexadecimal digits. The digest
    // is the same each time, so later calls reach the same folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (plain.match(name).hasMatch()) return name;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString safeSuffix(const QString& suffix) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    // "PNG" becomes "png"; "tar.gz" contains a dot, doesn't match and becomes "jpg".
    return plain.match(suffix).hasMatch() ? suffix.toLower() : QStringLiteral("jpg");
}

}  // namespace

QString ChallengePhotoCopies::folderOf(const QString& challengeIdentifier) {
    return QDir(ContentManager::sharedInstance().dataFolder()).filePath(QStringLiteral("answers/") + safeName(challengeIdentifier));
}

QString ChallengePhotoCopies::keep(const QString& challengeIdentifier, qint64 order, const QString& suffix, const QByteArray& bytes,
                                   QString& error) {
    const QDir folder(folderOf(challengeIdentifier));
    if (!folder.mkpath(QStringLiteral("."))) {
        error = localized(QStringLiteral("Its copy could not be made."));
        return {};
    }
    // Order 3 with suffix "PNG" gives "3.png"; keeping another picture under the same order and
    // suffix replaces it.
    QSaveFile copy(folder.filePath(QString::number(order) + QLatin1Char('.') + safeSuffix(suffix)));
    // A short write counts as a failure too. QSaveFile writes to a temporary file and puts it in
    // place on commit(), so an earlier return leaves an existing copy untouched.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        error = copy.errorString();
        return {};
    }
    return copy.fileName();
}

void ChallengePhotoCopies::removeAll(const QString& challengeIdentifier) { QDir(folderOf(challengeIdentifier)).removeRecursively(); }

}  // namespace kuldar
