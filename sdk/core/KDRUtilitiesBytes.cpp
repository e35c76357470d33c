/*
 * Interprets small byte fields of robot answers as version text, reversed text, a decimal reading,
 * or a name with its address, and rescales numbers. The methods are independent of each other and
 * keep no state. Where text must be UTF-8, it is checked after it has been assembled from the
 * bytes.
 */
#include "sdk/core/KDRUtilities.h"

#include <cmath>

namespace {

// The bytes of [begin, begin + length) up to the first zero byte.
std::string zeroEndedText(const KDRUtilities::Bytes& data, std::size_t begin, std::size_t length)
{
    std::string text;
    for (std::size_t i = begin; i < begin + length && data[i] != 0; ++i) {
        text += static_cast<char>(data[i]);
    }
    return text;
}

}  // namespace

std::string KDRUtilities::byteToNibblesAndJoinForVersion(uint8_t byte)
{
    // High nibble, then low nibble, each written in decimal: 0x2A gives "2.10".
    return std::to_string(byte >> 4) + "." + std::to_string(byte & 0x0F);
}

KDRUtilities::Text KDRUtilities::bytesToStringAndReversed(const Bytes& bytes)
{
    // The check below sees the reversed order, so a multi-byte character must arrive with its last
    // byte first.
    std::string text(bytes.rbegin(), bytes.rend());
    if (!isValidUtf8(text)) {
        return std::nullopt;
    }
    return text;
}

float KDRUtilities::bytesToFixedPoint16BitFloat(const Bytes& bytes)
{
    if (bytes.size() != 2) {
        return 0.0f;
    }
    // The second byte counts tenths: {3, 7} gives 3.7.
    return static_cast<float>(bytes[0]) + static_cast<float>(bytes[1]) / 10.0f;
}

void KDRUtilities::parseName(std::string& name, std::string& macAddress, const Bytes& data)
{
    name.clear();
    macAddress.clear();
    std::size_t nameLength = 0;
    if (data.size() == 64) {
        nameLength = 48;
    } else if (data.size() == 32) {
        nameLength = 16;
    } else {
        return;
    }
    name = zeroEndedText(data, 0, nameLength);
    // A name that is not UTF-8 is emptied, but the address is still read.
    if (!isValidUtf8(name)) {
        name.clear();
    }
    // The address follows the name field directly. Its 12 bytes end at 60 of 64 or at 28 of 32, so
    // zeroEndedText, which does not check bounds itself, stays inside the data.
    macAddress = zeroEndedText(data, nameLength, 12);
}

std::vector<double> KDRUtilities::bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(
    const std::vector<double>& values)
{
    std::vector<double> converted = values;
    if (!converted.empty()) {
        // Whole quarter degrees divided by 4, truncated toward zero, as integer division would.
        converted[0] = std::trunc(std::trunc(converted[0]) / 4.0);
    }
    return converted;
}

double KDRUtilities::normalizeValue(double value, double inMinimum, double inMaximum,
                                    double outMinimum, double outMaximum)
{
    // Linear mapping without clamping: 5 from 0-10 to 0-255 gives 127.5, and 20 gives 510. The two
    // input bounds must differ.
    return (value - inMinimum) / (inMaximum - inMinimum) * (outMaximum - outMinimum) + outMinimum;
}
