#pragma once

#include <QString>

#include <limits>

namespace kuldar {

// A range of a text: where it starts and how long it is.
struct TextRange {
    static constexpr qsizetype notFound = std::numeric_limits<qsizetype>::max();

    qsizetype location = 0;
    qsizetype length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Tests and conversions of texts that screens and the content client share.
class TextHelpers {
public:
    // An absent text (null) or "".
    static bool isEmpty(const QString& text) { return text.isEmpty(); }
    // Whether the text holds something shaped like a tag: "<" up to the next ">" outside quoted
    // attribute values. A plain comparison such as "3 < 4 and 5 > 2" counts too.
    static bool isHtmlString(const QString& text);
    // `range` counts characters, a surrogate pair (an emoji, say) as one; the result is the same
    // stretch of the text in UTF-16 units. A location past the end, or notFound, is kept as it is
    // (with the length); a range running past the end keeps its characters' count beyond it.
    static TextRange composedRangeWithRange(const QString& text, TextRange range);
    // The MD5 digest of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.
    static QString md5(const QString& text);
};

}  // namespace kuldar
