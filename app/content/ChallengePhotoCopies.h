#pragma once

#include <QByteArray>
#include <QString>

namespace kuldar {

// The copies a device-only challenge keeps of its photo answers, under the data folder's
// "answers/<challenge>/<order>.<ext>": the sync reads a picture long after it was picked, when
// the picked file may be gone. Names from outside never leave that folder.
class ChallengePhotoCopies {
public:
    // The copy's path, written whole or not at all; empty with `error` set when it failed.
    static QString keep(const QString& challengeIdentifier, qint64 order, const QString& suffix, const QByteArray& bytes, QString& error);
    // Once the challenge is deleted its copies answer nothing.
    static void removeAll(const QString& challengeIdentifier);

private:
    static QString folderOf(const QString& challengeIdentifier);
};

}  // namespace kuldar
