/*
 * Answers questions about texts by what a reader sees as characters. The local helper characters
 * cuts a text into grapheme clusters, and the length, half-line and password rules count or cut in
 * that list, so a letter with its accent stays whole. isAlphanumeric works on code points instead,
 * because Unicode categories belong to those.
 */
#include "app/ui/kit/inputs/StringRules.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace kuldar {

namespace {

// The text cut into the characters a reader sees.
QStringList characters(const QString& text) {
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder starts at 0, so its first answer is the end of the first character; an empty text
    // gives an empty list.
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start) result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

qsizetype indexOfSpace(const QStringList& text, qsizetype from) {
    for (qsizetype index = from; index < text.size(); ++index)
        if (text[index] == QLatin1String(" ")) return index;
    return -1;
}

QString joined(const QStringList& text, qsizetype from, qsizetype to) { return text.mid(from, to - from).join(QString()); }

}  // namespace

qsizetype StringRules::characterCount(const QString& text) { return characters(text).size(); }

QString StringRules::longerOfTwoWords(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[ \\n]"));
    const QStringList parts = text.split(separators);
    // Empty parts count too: "a  b" with two spaces makes three parts and comes back whole, while
    // "word " makes two and gives "word".
    if (parts.size() != 2) return text;
    return characterCount(parts[0]) > characterCount(parts[1]) ? parts[0] : parts[1];
}

// The first line grows a word at a time while it stays within half the text; the word that would
// take it past half joins it only when that leaves it nearer to half than without.
QString StringRules::longerHalfAtMiddleSpace(const QString& text) {
    const QStringList all = characters(text);
    const qsizetype half = all.size() / 2;
    qsizetype head = 0;  // the first line is all[0, head)
    for (qsizetype space = indexOfSpace(all, head); space != -1; space = indexOfSpace(all, head)) {
        const qsizetype candidate = space + 1;
        // In "a bbbb ccc" half is 5 and the head stands at 2; the next cut, 7, is 2 past half
        // against 3 short of it, so the head moves to 7 and "a bbbb " is the longer line.
        if (candidate > half) {
            if (candidate - half < half - head) head = candidate;
            break;
        }
        head = candidate;
        if (head == all.size()) break;
    }
    const qsizetype rest = all.size() - head;
    return rest < head ? joined(all, 0, head) : joined(all, head, all.size());
}

bool StringRules::isAlphanumeric(const QString& text) {
    // Decoding to UCS-4 first joins surrogate pairs, which would otherwise fail as two
    // non-letters.
    for (const char32_t code : text.toUcs4()) {
        switch (QChar::category(code)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        // Other number signs, such as fractions and Roman numerals, have categories of their own
        // and fail.
        case QChar::Number_DecimalDigit:
            continue;
        default:
            return false;
        }
    }
    return true;
}

PasswordStrength StringRules::passwordStrength(const QString& text) {
    const qsizetype length = characterCount(text);
    // Length alone decides: eight equal letters are already weak.
    if (length < 8) return PasswordStrength::tooShort;
    if (length < 10) return PasswordStrength::weak;
    if (length < 12) return PasswordStrength::ok;
    return PasswordStrength::good;
}

}  // namespace kuldar
