#pragma once

#include "sdk/core/KDRMeskValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// One Mesk text message as the toy layer builds and reads it. The toy layer's writer keeps the
// argument map's own order and leaves out empty parentheses; its reader is forgiving: whatever
// it cannot read is dropped rather than reported, so that one odd message from the core never
// stops the toy layer.
class KDRMesk {
public:
    using Arguments = std::map<std::string, KDRMeskValue>;

    // Builds the text at once. An absent or empty map gives a text without parentheses.
    KDRMesk(std::string name, char type, std::optional<Arguments> arguments = std::nullopt);

    // Reads a received text; none only for a text shorter than two characters.
    static std::optional<KDRMesk> initWithString(std::string_view text);

    // Every text is acceptable to the reader above.
    static bool validateString(std::string_view text);

    char type() const { return type_; }
    const std::string& name() const { return name_; }
    const std::optional<Arguments>& arguments() const { return arguments_; }
    const std::string& string() const { return string_; }

    // The four fields are independent: changing one does not rewrite the others.
    void setType(char type) { type_ = type; }
    void setName(std::string name) { name_ = std::move(name); }
    void setArguments(std::optional<Arguments> arguments) { arguments_ = std::move(arguments); }
    void setString(std::string string) { string_ = std::move(string); }

private:
    KDRMesk() = default;

    char type_ = 0;
    std::string name_;
    std::optional<Arguments> arguments_;
    std::string string_;
};
