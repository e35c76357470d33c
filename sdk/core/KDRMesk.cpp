/*
 * Converts between Mesk text and its type, name and arguments. Building writes "type:name" and
 * adds "(key=value;...)" when there are arguments; reading cuts the text at fixed separators,
 * first "(", then ";", then "=", and skips what does not fit. There is no escaping, so a value
 * that contains a separator does not survive the round trip.
 */
#include "sdk/core/KDRMesk.h"

#include <vector>

namespace {

// Every piece between separators, empty ones included, so that "a;;b" gives three pieces.
std::vector<std::string_view> components(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The piece after the last separator; for an empty text it is the only one, so callers can
    // rely on pieces[0].
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string argumentsText(const KDRMesk::Arguments& arguments)
{
    std::string text = "(";
    for (const auto& [key, value] : arguments) {
        text += key;
        text += '=';
        text += value.text();
        text += ';';
    }
    text += ')';
    return text;
}

// The text between the parentheses, without the closing ")" (and a last ";" before it).
std::string_view entriesText(std::string_view afterParenthesis)
{
    // Needs at least one character. "enable=1;)" and "enable=1)" both give "enable=1"; the last
    // character is dropped whatever it is.
    if (afterParenthesis.ends_with(";)")) {
        afterParenthesis.remove_suffix(2);
    } else {
        afterParenthesis.remove_suffix(1);
    }
    return afterParenthesis;
}

KDRMesk::Arguments parseEntries(std::string_view entries)
{
    KDRMesk::Arguments arguments;
    for (const std::string_view entry : components(entries, ';')) {
        const auto parts = components(entry, '=');
        if (parts.size() < 2) {
            continue;
        }
        // A repeated key keeps its last value. "a=" stores an empty text, and "a=b=c" stores "b",
        // the third part being ignored.
        arguments.insert_or_assign(std::string(parts[0]), KDRMeskValue(std::string(parts[1])));
    }
    return arguments;
}

}  // namespace

KDRMesk::KDRMesk(std::string name, char type, std::optional<Arguments> arguments)
    : type_(type), name_(std::move(name)), arguments_(std::move(arguments))
{
    // Reads the members because the parameters have already been moved from.
    string_ = std::string(1, type_) + ":" + name_;
    if (arguments_ && !arguments_->empty()) {
        string_ += argumentsText(*arguments_);
    }
}

std::optional<KDRMesk> KDRMesk::initWithString(std::string_view text)
{
    if (text.size() < 2 || !validateString(text)) {
        return std::nullopt;
    }
    KDRMesk mesk;
    mesk.string_ = std::string(text);
    mesk.type_ = text[0];
    const std::string_view rest = text.substr(2);
    // For this type everything after the second character is the name, parentheses included, and
    // there are no arguments.
    if (mesk.type_ == 's') {
        mesk.name_ = std::string(rest);
        return mesk;
    }
    const auto parts = components(rest, '(');
    mesk.name_ = std::string(parts[0]);
    // Fewer than three characters, such as the ")" left from "name()", leave the arguments absent
    // rather than an empty map.
    if (parts.size() > 1 && parts[1].size() >= 3) {
        mesk.arguments_ = parseEntries(entriesText(parts[1]));
    }
    return mesk;
}

bool KDRMesk::validateString(std::string_view)
{
    return true;
}
