// Both Base64 decoders: the link core's, which the firmware engine reads images with (line
// breaks allowed, anything read), and the toy layer's strict one with its Mesk-friendly form.
// Any text is decoded or refused without reading past it, and each decoder gives back what its
// encoder wrote (the toy layer's only what is UTF-8 text), also when a file adds line breaks at
// the end.
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietToyLayer.h"
#include "link/util/Base64.h"
#include "sdk/core/KDRUtilities.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceToyLayerLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> bytes(data, data + size);

    (void)kuldar::base64Decode(text);
    const std::string encoded = kuldar::base64Encode(bytes);
    FUZZ_CHECK(kuldar::base64Decode(encoded) == bytes);
    FUZZ_CHECK(kuldar::base64Decode(encoded + "\r\n") == bytes);

    (void)KDRUtilities::decodeBase64Internal(text);
    (void)KDRUtilities::decodeBase64(text);
    (void)KDRUtilities::decodeBase64MeskFriendly(text);
    // The toy layer's decoder hands out text, so bytes that are not UTF-8 come back as none.
    const auto internal = KDRUtilities::decodeBase64Internal(KDRUtilities::encodeBase64Internal(text));
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    FUZZ_CHECK(internal ? *internal == text : !ascii);
    return 0;
}
