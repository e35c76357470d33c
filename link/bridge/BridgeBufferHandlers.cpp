/*
 * Creates and destroys the core's named buffers at the host's request. The handlers given to the
 * router work on one shared pool under one mutex; a create also sends the host the new buffer's
 * name, which a later destroy has to give as "buf". Reset and release of the pool take the same
 * mutex, so neither can run in the middle of a request.
 */
#include "link/bridge/BridgeBufferHandlers.h"

#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouter.h"
#include "link/util/Log.h"
#include "link/util/NamedBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace kuldar {

namespace {

std::mutex& poolMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void BridgeBufferHandlers::install(MeskRouter& router)
{
    router.setHandler("createbuf", [](void* object, const MeskArguments& arguments, std::string& reply) {
        return create(object, arguments, reply);
    });
    router.setHandler("destroybuf", [](void*, const MeskArguments& arguments, std::string&) { return destroy(arguments); });
}

// The number's base follows its prefix: "0x" hexadecimal, a leading "0" octal, else decimal.
uint32_t BridgeBufferHandlers::capacityOf(const std::string* size)
{
    if (size == nullptr) return kDefaultCapacity;
    const unsigned long long value = std::strtoull(size->c_str(), nullptr, 0);
    // The mask comes before the cap: "10000" gives 8192, but "65552" wraps to 16. Text with no
    // number gives 0, not the default.
    return std::min<uint32_t>(static_cast<uint32_t>(value & 0xFFFF), kMaxCapacity);
}

int32_t BridgeBufferHandlers::create(void* object, const MeskArguments& arguments, std::string& reply)
{
    const uint32_t capacity = capacityOf(arguments.first("size"));
    {
        // The block drops the lock before the message goes to the host, as one thread can't take
        // this mutex twice.
        std::lock_guard lock(poolMutex());
        NamedBuffer* buffer = nullptr;
        const int32_t result = createBuffer(&buffer, capacity);
        if (result < 0) {
            Log_errorF("couldn't create buffer size=%d", static_cast<int>(capacity));
            return result;
        }
        // Copied under the lock, since another thread may destroy the buffer once it is released.
        reply = buffer->name;  // the whole capacity counts as the buffer's length
    }
    return ConvenienceBridge::sendToHost(object, "b:createbuf(buf=" + reply + ";size=" + std::to_string(capacity) + ")");
}

int32_t BridgeBufferHandlers::destroy(const MeskArguments& arguments)
{
    const std::string* name = arguments.first("buf");
    if (name == nullptr) return kMeskMissingBuffer;
    // One lock covers lookup and destruction, so no other request can free the buffer between
    // them.
    std::lock_guard lock(poolMutex());
    NamedBuffer* buffer = nullptr;
    if (findBuffer(&buffer, name->c_str()) < 0) {
        Log_errorF("couldn't find buffer %s", name->c_str());
        return kMeskBadArgument;
    }
    destroyBuffer(buffer);
    return 0;
}

void BridgeBufferHandlers::resetPool()
{
    std::lock_guard lock(poolMutex());
    resetBuffers();
}

void BridgeBufferHandlers::freePool()
{
    std::lock_guard lock(poolMutex());
    freeAllBuffers();
}

}  // namespace kuldar
