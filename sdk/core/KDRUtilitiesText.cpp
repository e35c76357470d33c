/*
 * Checks and trims text as raw UTF-8 bytes, and tests whether a path exists. Trimming is the base
 * of the blank test, which in turn guards the path test, so all three agree on what counts as
 * white space. Trimming writes a log line, and the methods built on it do so too.
 */
#include "sdk/core/KDRUtilities.h"

#include "sdk/core/KDRLogger.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace {

// Tab and the Unicode space separators, in UTF-8: white space that is not a line break.
constexpr std::array<std::string_view, 18> whiteSpace{
    "\t", " ", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
};

// The answer is a count of bytes, not characters: 1 for a tab, 3 for U+3000. 0 ends the loop in
// trim.
std::size_t leadingWhiteSpace(std::string_view text)
{
    for (const std::string_view space : whiteSpace) {
        if (text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

std::size_t trailingWhiteSpace(std::string_view text)
{
    for (const std::string_view space : whiteSpace) {
        if (text.ends_with(space)) {
            return space.size();
        }
    }
    return 0;
}

// Length of the UTF-8 sequence that starts with this byte and the smallest code point it may
// hold (longer forms of smaller code points are not UTF-8); 0 for a byte that starts none.
std::pair<int, char32_t> sequenceShape(unsigned char lead)
{
    if (lead < 0x80) return {1, 0};
    if ((lead & 0xE0) == 0xC0) return {2, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, 0x10000};
    return {0, 0};
}

}  // namespace

bool KDRUtilities::isValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto [length, minimum] = sequenceShape(lead);
        // The length is tested before the continuation bytes are read, so a sequence cut off at
        // the end of the text is refused without reading past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        // Keeps only the payload bits of the lead byte. For C3 A9 the mask is 0x1F, which leaves
        // 3; adding 0x29 from the second byte gives U+00E9.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // C0 80 decodes to 0, below the minimum of 0x80 for two bytes, and is refused as an
        // overlong form.
        if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool KDRUtilities::isNilOrEmpty(const Text& text)
{
    return !text || text->empty();
}

bool KDRUtilities::isNillOrWhiteSpace(const Text& text)
{
    return !text || trim(text)->empty();
}

KDRUtilities::Text KDRUtilities::trim(const Text& text)
{
    if (!text) {
        return std::nullopt;
    }
    std::string_view view = *text;
    for (std::size_t n = leadingWhiteSpace(view); n > 0; n = leadingWhiteSpace(view)) {
        view.remove_prefix(n);
    }
    for (std::size_t n = trailingWhiteSpace(view); n > 0; n = trailingWhiteSpace(view)) {
        view.remove_suffix(n);
    }
    // The view points into the argument, so the result is copied out here.
    std::string trimmed(view);
    KDRLogger::loggerWithName("KDRUtilities")
        .logInfo("Trimmed '" + *text + "' to '" + trimmed + "'");
    return trimmed;
}

bool KDRUtilities::isValidFile(const Text& path)
{
    if (isNillOrWhiteSpace(path)) {
        return false;
    }
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing. A directory counts as
    // existing too, and the path is used untrimmed.
    return std::filesystem::exists(*path, error);
}
