// Reads robot payloads with scripted field sequences: the first byte says how many script bytes
// follow, each naming the next field to read; the rest is the payload. Whatever the payload, the
// reader stays inside it and flags a fixed field that does not fit.
#include "fuzz/FuzzSupport.h"
#include "sdk/commands/core/KDRPayloadReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Bytes a fixed field needs, or 0 for fields that take what is there.
std::size_t readField(KDRPayloadReader& reader, uint8_t field)
{
    switch (field % 14) {
    case 0: reader.u8(); return 1;
    case 1: reader.i8(); return 1;
    case 2: reader.u16(); return 2;
    case 3: reader.i16(); return 2;
    case 4: reader.u32(); return 4;
    case 5: reader.i32(); return 4;
    case 6: reader.u64(); return 8;
    case 7: reader.i64(); return 8;
    case 8: reader.f32(); return 4;
    case 9: reader.boolean(); return 1;
    case 10: reader.text(); return 0;
    case 11: reader.f32s(); return 0;
    case 12: reader.u16s(); return 0;
    default: reader.rest(); return 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    if (size == 0) return 0;
    const std::size_t scriptSize = std::min<std::size_t>(data[0], size - 1);
    const std::span<const uint8_t> script(data + 1, scriptSize);
    const std::span<const uint8_t> payload(data + 1 + scriptSize, size - 1 - scriptSize);

    KDRPayloadReader reader(payload);
    for (const uint8_t field : script) {
        const std::size_t before = reader.remaining();
        const bool overranBefore = reader.overran();
        const std::size_t width = readField(reader, field);
        FUZZ_CHECK(reader.remaining() <= before);
        if (width != 0 && !overranBefore) {
            FUZZ_CHECK(reader.overran() == (width > before));
        }
        FUZZ_CHECK(reader.whole().size() == payload.size());
    }
    return 0;
}
