// The robots' answers and messages as the catalogue reads them, through the toys that own the
// command objects: the first byte picks the toy (every model class), then reports follow, each
// naming its device and command (any of the 254 commands, or none). Whatever the bytes, every
// command object reads its payload without running past it, and a toy hears any number of them.
#include "fuzz/ToyLayerFuzz.h"

// A few dozen reports show what any number of them would; a payload is at most 255 bytes.
KQ_FUZZ_MAX_LEN(1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto& toys = kuldar::fuzz::toysOfEveryModel();
    kuldar::fuzz::FuzzInput input(data, size);
    KDRToy& toy = *toys[input.byte() % toys.size()];
    while (!input.empty()) {
        const uint8_t device = input.byte();
        const uint8_t command = input.byte();
        kuldar::fuzz::deliver(toy, kuldar::fuzz::readReport(input, device, command));
    }
    return 0;
}
