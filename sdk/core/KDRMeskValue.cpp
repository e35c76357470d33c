/*
 * Turns an argument value into its wire text by testing which alternative the variant holds; a
 * list calls back into text() for each element.
 */
#include "sdk/core/KDRMeskValue.h"

#include <charconv>

namespace {

std::string numberText(double number)
{
    // The shortest text that reads back as the same double, which fits easily: 1.0 gives "1", 0.5
    // gives "0.5".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

std::string listText(const KDRMeskValue::List& list)
{
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        // Nested lists lose their grouping: {1, {2, 3}} gives "1,2,3".
        text += list[i].text();
    }
    return text;
}

}  // namespace

std::string KDRMeskValue::text() const
{
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    if (const auto* number = std::get_if<int64_t>(&value_)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<uint64_t>(&value_)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<double>(&value_)) {
        return numberText(*number);
    }
    return listText(std::get<List>(value_));
}
