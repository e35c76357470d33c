/*
 * Builds small Mesk messages by plain concatenation: a head, one or two entries that each close
 * with ";", then ")". Nothing is escaped, so a value from outside has to pass isPlainValue before
 * it is put in.
 */
#include "link/bridge/BridgeMessageText.h"

namespace kuldar {

namespace {

constexpr std::string_view kDelimiters = "();,=\"'";

std::string head(std::string_view name)
{
    std::string text = "b:";
    text += name;
    text += '(';
    return text;
}

void appendEntry(std::string& text, std::string_view key, std::string_view value)
{
    text += key;
    text += '=';
    text += value;
    text += ';';
}

}  // namespace

std::string BridgeMessageText::keyValue(std::string_view name, std::string_view key, std::string_view value)
{
    std::string text = head(name);
    appendEntry(text, key, value);
    return text + ')';
}

std::string BridgeMessageText::keyNumber(std::string_view name, std::string_view key, long long value)
{
    return keyValue(name, key, std::to_string(value));
}

// The values "res", "fail", "resinfo" and "timeout" under the name "lookfortoys" give
// b:lookfortoys(res=fail;resinfo=timeout;).
std::string BridgeMessageText::twoKeys(std::string_view name, std::string_view key1, std::string_view value1,
                                       std::string_view key2, std::string_view value2)
{
    std::string text = head(name);
    appendEntry(text, key1, value1);
    appendEntry(text, key2, value2);
    return text + ')';
}

bool BridgeMessageText::isPlainValue(std::string_view text, std::string_view allowed)
{
    for (const char c : text) {
        // With nothing allowed "a,b" is refused; with "," allowed it passes. Empty text holds no
        // delimiter and counts as plain.
        if (kDelimiters.find(c) != std::string_view::npos && allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace kuldar
