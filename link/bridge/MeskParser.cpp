/*
 * Reads a message in one forward pass with a single cursor, pos_, over a view of the caller's
 * text. parse() takes the type and name, then readEntries() loops over key=values entries, and
 * each entry hands its values to the quoted or the plain reader. A false result travels back up
 * and ends the list, while entries stored before it stay in the message. For "b:getidds(ds=x)" the
 * routing key is "b:getidds" and "ds" holds "x".
 */
#include "link/bridge/MeskParser.h"

#include "link/util/Log.h"
#include "link/util/Scan.h"

#include <algorithm>
#include <limits>

namespace kuldar {

namespace {

constexpr const char* kBlanks = " \t";
constexpr const char* kValueEnds = ",);";

bool isQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

std::string_view MeskParser::visiblePart(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

MeskMessage MeskParser::parse(std::string_view text)
{
    MeskParser parser(visiblePart(text));
    MeskMessage message;
    message.type = parser.text_.empty() ? '\0' : parser.text_.front();
    // Clamped because substr() throws when its start lies beyond the end, as it would for a
    // one-character text.
    parser.pos_ = std::min<std::size_t>(2, parser.text_.size());
    parser.readName(message);
    parser.skipBlanks();
    if (parser.isAt('(')) {
        ++parser.pos_;
        parser.readEntries(message.arguments);
    }
    return message;
}

void MeskParser::readName(MeskMessage& message)
{
    skipBlanks();
    const std::size_t start = pos_;
    moveTo(skipIdentifier(cursor(), remaining()));
    message.name = text_.substr(start, pos_ - start);
    message.routingKey = text_.substr(0, pos_);
}

void MeskParser::readEntries(MeskArguments& arguments)
{
    while (readEntry(arguments)) {
        ++pos_;  // the ";" that ended the entry
    }
}

bool MeskParser::readEntry(MeskArguments& arguments)
{
    skipBlanks();
    if (atEnd() || isAt(')')) {
        return false;
    }
    const std::size_t start = pos_;
    moveTo(skipIdentifier(cursor(), remaining()));
    std::string key(text_.substr(start, pos_ - start));
    skipBlanks();
    if (!isAt('=')) {
        Log_error("Syntax error: ARG must be followed by = VALUE");
        return false;
    }
    MeskArguments::Values values;
    const bool goesOn = readValues(values);
    // Stored even when an open quote ended the values, so the handler still sees what was read. A
    // repeated key keeps its last list: "a=1;a=2" leaves only "2".
    arguments.set(std::move(key), std::move(values));
    return goesOn && isAt(';');
}

bool MeskParser::readValues(MeskArguments::Values& values)
{
    do {
        ++pos_;  // the "=" or ","
        // A text that stops right after "=" adds no value, so flag() stays false for that key.
        if (atEnd()) {
            return true;
        }
        skipBlanks();
        if (!atEnd() && isQuote(text_[pos_])) {
            if (!readQuoted(values)) {
                return false;
            }
        } else if (isAt(')')) {
            // "a=)" yields one empty value, which is enough for flag() to be true.
            values.emplace_back();
        } else {
            readPlain(values);
        }
    } while (isAt(','));
    return true;
}

bool MeskParser::readQuoted(MeskArguments::Values& values)
{
    const char* start = nullptr;
    const char* end = nullptr;
    const char* after = quotedToken(&start, &end, cursor(), remaining());
    values.emplace_back(start, static_cast<std::size_t>(end - start));
    if (end == after) {  // no closing quote: the value took the rest of the text
        pos_ = text_.size();
        return false;
    }
    moveTo(after);
    skipBlanks();
    return true;
}

void MeskParser::readPlain(MeskArguments::Values& values)
{
    const std::size_t start = pos_;
    if (!atEnd()) {
        moveTo(findChars(cursor(), remaining(), kValueEnds));
    }
    values.emplace_back(text_.substr(start, pos_ - start));
}

void MeskParser::skipBlanks()
{
    if (!atEnd()) {
        moveTo(skipChars(cursor(), remaining(), kBlanks));
    }
}

int32_t MeskParser::remaining() const
{
    const std::size_t left = text_.size() - std::min(pos_, text_.size());
    // The scanning helpers take a 32-bit length, so a longer rest is capped instead of turning
    // negative in the cast.
    return static_cast<int32_t>(std::min<std::size_t>(left, std::numeric_limits<int32_t>::max()));
}

}  // namespace kuldar
