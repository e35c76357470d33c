/*
 * Works on the UTF-16 units of a QString: a pattern search for tags, a walk that turns a range of
 * characters into one of units, and a digest of the UTF-8 form.
 */
#include "app/foundation/util/TextHelpers.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace kuldar {

bool TextHelpers::isHtmlString(const QString& text) {
    if (text.isEmpty()) return false;
    // Quoted parts are matched whole, so a ">" inside an attribute value does not end the tag, and
    // a quote left open keeps the "<" before it from matching.
    static const QRegularExpression tag(QStringLiteral(R"(<("[^"]*"|'[^']*'|[^'">])*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag.match(text).hasMatch();
}

// Walks the text once: a high surrogate and the unit after it make one character.
TextRange TextHelpers::composedRangeWithRange(const QString& text, TextRange range) {
    if (range.location == TextRange::notFound) return range;
    const qsizetype size = text.size();
    auto unitsOfCharacterAt = [&](qsizetype at) { return at + 1 < size && text[at].isHighSurrogate() ? 2 : 1; };
    qsizetype start = 0;
    for (qsizetype characters = 0; characters < range.location; ++characters) {
        // Characters still to be counted add one unit each: location 5 in "ab" stops at start 2
        // after 2 characters and gives 2 + 5 - 2 = 5.
        if (start >= size) return {start + range.location - characters, range.length};
        start += unitsOfCharacterAt(start);
    }
    if (start >= size) return {start, range.length};
    qsizetype end = start;
    qsizetype counted = 0;
    for (; counted < range.length && end < size; ++counted) end += unitsOfCharacterAt(end);
    // For "a", an emoji and "b", location 1 and length 5 reach from unit 1 to unit 4 in two
    // characters; the three left over make the length 3 + 3 = 6.
    return {start, end - start + (range.length - counted)};
}

QString TextHelpers::md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace kuldar
