#pragma once

// One message between the host and the firmware engine: a type character, ":", the name and a
// parenthesised list of "key=value,value;" entries, for example "f:failed(errorcode=-401;id=3;)".
// The engine parses every incoming text into a Mesk and writes every outgoing Mesk as text.
#include "firmware/engine/FWUStatus.h"
#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace firmware_updater {

class Mesk {
public:
    // The type character's value: 'c' is 0, 'f' is 1, 'b' is 2. Host and engine speak 'f'.
    enum class Type : int32_t { c = 0, f = 1, b = 2 };
    // Each key in ascending byte order with its values.
    using ArgumentMap = kuldar::MeskArguments;

    Mesk(Type type, std::string name, ArgumentMap arguments = {});

    Type type() const { return type_; }
    const std::string& name() const { return name_; }
    const ArgumentMap& arguments() const { return arguments_; }

    // The message in the text, or none when the text is not a complete message. The reading is
    // strict where the host's is lenient: no blanks are trimmed, nothing is escaped, an entry
    // not closed by ";" is dropped, and text after the closing ")" is ignored.
    static std::shared_ptr<Mesk> parse(std::string_view text);

    // The keys in ascending order, each "key=v1,v2;"; a type outside the table is written '_'.
    std::string toString() const;

    // The key's single value into out: 0, or -200 (no such key), -201 (no value) or -203
    // (several values), leaving out unchanged.
    FWUStatus getValue(std::string_view key, std::string& out) const;
    // All the key's values into out: 0, or -200 when the key is missing or has none.
    FWUStatus getValues(std::string_view key, std::vector<std::string>& out) const;

    friend bool operator==(const Mesk&, const Mesk&) = default;

private:
    Type type_;
    std::string name_;
    ArgumentMap arguments_;
};

}  // namespace firmware_updater
