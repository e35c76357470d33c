#pragma once

#include "sdk/core/KDRToyType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Stateless helpers of the toy layer: model numbers, response code names, a Base64 form that
// survives inside Mesk text, text checks, JSON, and the big-endian reads and writes of command
// payloads. Log lines go to the logger named "KDRUtilities".
class KDRUtilities {
public:
    using Bytes = std::vector<uint8_t>;
    using Text = std::optional<std::string>;

    KDRUtilities() = delete;

    // Model type and generation. The prefix before the first "-" is matched exactly and
    // case-sensitively, unlike the link core, which ignores case.
    static KDRToyType toyTypeFromName(const std::string& name);
    static bool isTypeV1Toy(KDRToyType type);
    static bool isTypeV2Toy(KDRToyType type);
    static bool isV1Toy(const std::string& name);
    static bool isV2Toy(const std::string& name);

    static std::string getApiCommandErrorDescriptionFromCode(int32_t code);

    // Base64 of the trimmed UTF-8 text; blank or absent text gives "". Decoding gives none for
    // text that is not base64 or bytes that are not UTF-8, and does not trim.
    static std::string encodeBase64(const Text& text);
    static Text decodeBase64(const Text& text);
    // The Mesk reader cuts a value at a second "=", so padding travels as "|". A "|" of the
    // plain text travels as "?".
    static std::string encodeBase64MeskFriendly(const Text& text);
    static Text decodeBase64MeskFriendly(const Text& text);
    static std::string encodeBase64Internal(const std::string& text);
    static Text decodeBase64Internal(const std::string& text);

    static bool isNilOrEmpty(const Text& text);
    static bool isNillOrWhiteSpace(const Text& text);
    // Strips white space other than line breaks from both ends.
    static Text trim(const Text& text);
    static bool isValidFile(const Text& path);

    // Compact JSON of an object or array; none (with a warning) for anything that cannot be
    // written as JSON: a scalar at the top, a number that is not finite, text that is not UTF-8.
    static std::optional<Bytes> serializeToJson(const nlohmann::json& object);

    static std::string byteToNibblesAndJoinForVersion(uint8_t byte);
    static Text bytesToStringAndReversed(const Bytes& bytes);
    static float bytesToFixedPoint16BitFloat(const Bytes& bytes);
    // 64 bytes: name in 0-47, address in 48-59; 32 bytes: name in 0-15, address in 16-27.
    // Any other length gives two empty texts. Both texts end at their first zero byte.
    static void parseName(std::string& name, std::string& macAddress, const Bytes& data);
    static std::vector<double> bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(
        const std::vector<double>& values);
    static double normalizeValue(double value, double inMinimum, double inMaximum,
                                 double outMinimum, double outMaximum);

    // Byte order. Robot fields are big-endian whatever the host is. Readers read whole elements
    // from offset 0 and ignore a trailing partial one; packers write each element big-endian.
    static int16_t swapint16_t(int16_t value);
    static uint16_t swapuint16_t(uint16_t value);
    static int32_t swapint32_t(int32_t value);
    static uint32_t swapuint32_t(uint32_t value);
    static int64_t swapint64_t(int64_t value);
    static uint64_t swapuint64_t(uint64_t value);
    // Floats are swapped as raw bit patterns, never through a numeric conversion.
    static float swapfloat(float value);
    static float swapfloat_reverse(float value);
    static double swapdouble(double value);
    static double swapdouble_reverse(double value);

    static std::vector<int16_t> convertDataToint16_tArray(const Bytes& data);
    static std::vector<uint16_t> convertDataTouint16_tArray(const Bytes& data);
    static std::vector<int32_t> convertDataToint32_tArray(const Bytes& data);
    static std::vector<uint32_t> convertDataTouint32_tArray(const Bytes& data);
    static std::vector<int64_t> convertDataToint64_tArray(const Bytes& data);
    static std::vector<uint64_t> convertDataTouint64_tArray(const Bytes& data);
    static std::vector<float> convertDataTofloatArray(const Bytes& data);
    static std::vector<double> convertDataTodoubleArray(const Bytes& data);

    static Bytes arrayToPackedDataWithSizeint16_t(const std::vector<int16_t>& values);
    static Bytes arrayToPackedDataWithSizeuint16_t(const std::vector<uint16_t>& values);
    static Bytes arrayToPackedDataWithSizeint32_t(const std::vector<int32_t>& values);
    static Bytes arrayToPackedDataWithSizeuint32_t(const std::vector<uint32_t>& values);
    static Bytes arrayToPackedDataWithSizeint64_t(const std::vector<int64_t>& values);
    static Bytes arrayToPackedDataWithSizeuint64_t(const std::vector<uint64_t>& values);
    static Bytes arrayToPackedDataWithSizefloat(const std::vector<float>& values);
    static Bytes arrayToPackedDataWithSizedouble(const std::vector<double>& values);

private:
    static bool isValidUtf8(const std::string& text);
};
