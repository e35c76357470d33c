#include "app/shell/startup/LeastDeepLinkImporter.h"

#include "app/shell/util/TrovUrl.h"

#include <QStringList>

namespace kuldar {

namespace {

// The last piece with everything that is not a decimal digit trimmed from both ends.
QString trimmedToDigits(const QString& piece) {
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && !piece[first].isDigit()) ++first;
    while (last > first && !piece[last - 1].isDigit()) --last;
    return piece.mid(first, last - first);
}

}  // namespace

bool LeastDeepLinkImporter::parseDeepLink(const QUrl& url) {
    contentType_ = None;
    contentIdentifier_.clear();
    const QStringList pieces = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    QString identifier = trimmedToDigits(pieces.last());
    // "i2f-4" keeps "2f" before its "-", which is trimmed again: an identifier is a number.
    if (url.scheme() == TrovUrl::applicationScheme) identifier = trimmedToDigits(identifier.section(QLatin1Char('-'), 0, 0));
    if (identifier.isEmpty()) return false;
    if (pieces.size() == 3 && pieces[1] == QLatin1String("remixes"))
        contentType_ = Program;
    else if (pieces.size() == 4 && pieces[1] == QLatin1String("vorins"))
        contentType_ = Activity;
    else
        return false;
    contentIdentifier_ = identifier;
    return true;
}

}  // namespace kuldar
