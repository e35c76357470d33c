#pragma once

#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <string>

namespace kuldar {

class MeskRouter;

// The bridge's messages about the core's named buffers: createbuf and destroybuf. The pool
// keeps no lock of its own and hosts call from any thread, so every use of it here, and the
// bridge's reset and release of it, go through one lock.
class BridgeBufferHandlers {
public:
    static constexpr uint32_t kDefaultCapacity = 128;
    static constexpr uint32_t kMaxCapacity = 8192;

    static void install(MeskRouter& router);

    static int32_t create(void* object, const MeskArguments& arguments, std::string& reply);
    static int32_t destroy(const MeskArguments& arguments);

    // When the core starts: the names count from 1 again.
    static void resetPool();
    // When the core stops.
    static void freePool();

    // The capacity a "size" value asks for: its low 16 bits, at most kMaxCapacity.
    static uint32_t capacityOf(const std::string* size);
};

}  // namespace kuldar
