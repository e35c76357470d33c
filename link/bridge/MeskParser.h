#pragma once

// The core's reader of Mesk text: type character, ":", name, and an optional argument list
// "(" key=value,value; ... ")". It is lenient by design: what it cannot read ends the argument
// list early (with the error line "Syntax error: ARG must be followed by = VALUE" when a key
// lacks its "=") and the handler then finds the keys that were read. It never reads outside
// the text.
#include "link/bridge/MeskMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kuldar {

class MeskParser {
public:
    // A Mesk text ends at its first zero character, as it does when it arrives as C text.
    static std::string_view visiblePart(std::string_view text);

    // Reads the message from the visible part of the text. The name starts at the third
    // character: checking that the second is ":" is the router's business.
    static MeskMessage parse(std::string_view text);

private:
    explicit MeskParser(std::string_view text) : text_(text) {}

    void readName(MeskMessage& message);
    void readEntries(MeskArguments& arguments);
    // Reads one entry from its key on; whether another entry follows.
    bool readEntry(MeskArguments& arguments);
    // Reads the values after the "=" the cursor stands on; false when the text ran out inside
    // an unterminated quote, which ends the parsing.
    bool readValues(MeskArguments::Values& values);
    bool readQuoted(MeskArguments::Values& values);
    void readPlain(MeskArguments::Values& values);

    void skipBlanks();
    bool atEnd() const { return pos_ >= text_.size(); }
    bool isAt(char c) const { return !atEnd() && text_[pos_] == c; }
    const char* cursor() const { return text_.data() + pos_; }
    // What the scanning helpers may look at from the cursor on.
    int32_t remaining() const;
    void moveTo(const char* position) { pos_ = static_cast<std::size_t>(position - text_.data()); }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace kuldar
