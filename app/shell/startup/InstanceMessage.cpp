/*
 * Turns lists of URLs into lines of compact JSON and back. encodeInParts() measures what each URL
 * adds to a line, fills the parts in order and lets encode() write them; decode() takes a single
 * line and leaves joining the parts to its caller.
 */
#include "app/shell/startup/InstanceMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

const QString openKey = QStringLiteral("open");
const QString moreKey = QStringLiteral("more");

// A URL's share of a line: its JSON text and the comma before it.
qsizetype costOf(const QString& url) { return QJsonDocument(QJsonArray{url}).toJson(QJsonDocument::Compact).size() - 2 + 1; }

}  // namespace

QByteArray InstanceMessage::encode(const QStringList& urls, bool more) {
    QJsonObject message{{openKey, QJsonArray::fromStringList(urls)}};
    if (more) message.insert(moreKey, true);
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QList<QByteArray> InstanceMessage::encodeInParts(const QStringList& urls, QStringList* leftOut) {
    // The frame of a part that says there is more, with its newline.
    const qsizetype frame = encode({}, true).size();
    // Starting with one empty part makes an empty list of URLs still give one line.
    QList<QStringList> parts{{}};
    qsizetype size = frame;
    for (const QString& url : urls) {
        const qsizetype cost = costOf(url);
        // The frame takes 24 bytes and a URL of n ASCII characters that need no escape n + 3, so
        // the longest that fits has 65509.
        if (frame + cost > maximumSize) {
            if (leftOut) leftOut->append(url);
            continue;
        }
        // Two such URLs of 40000 characters come to 24 + 40003 + 40003 = 80030, over 65536, so the
        // second opens a new part.
        if (size + cost > maximumSize) {
            parts.append(QStringList());
            size = frame;
        }
        parts.last().append(url);
        size += cost;
    }
    QList<QByteArray> lines;
    for (qsizetype index = 0; index < parts.size(); ++index) lines.append(encode(parts[index], index + 1 < parts.size()));
    return lines;
}

std::optional<InstanceMessage::Part> InstanceMessage::decode(const QByteArray& line) {
    if (line.size() > maximumSize) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue open = object.value(openKey);
    const QJsonValue more = object.value(moreKey);
    if (!open.isArray() || !(more.isUndefined() || more.isBool())) return std::nullopt;
    Part part;
    // A missing "more" turns to false here, which marks the line as the last.
    part.more = more.toBool();
    for (const QJsonValue& url : open.toArray()) {
        if (!url.isString()) return std::nullopt;
        part.urls.append(url.toString());
    }
    return part;
}

}  // namespace kuldar
