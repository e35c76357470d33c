/*
 * Keeps a process-wide pool of heap blocks, each a header with its bytes behind it. The list
 * serves lookup, counting and bulk freeing, while the live set decides whether an unlisted pointer
 * may still be freed. Creation enters a block in both; a reset clears only the list.
 */
#include "link/util/NamedBuffer.h"

#include "link/util/CaseInsensitive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unordered_set>
#include <vector>

namespace kuldar {

namespace {

struct Pool {
    uint32_t counter = 0;
    std::vector<NamedBuffer*> list;
    // Every buffer made and not yet freed, listed or not: dropped from the list by a reset,
    // a buffer can still be destroyed, and nothing is ever freed twice.
    std::unordered_set<NamedBuffer*> live;
    // Its memory is given back with std::free, so a replacement must return memory that free
    // accepts.
    detail::BufferAllocator allocator = nullptr;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

// Leaves the list to the caller, so freeAllBuffers can walk it while releasing.
void release(Pool& p, NamedBuffer* buffer)
{
    p.live.erase(buffer);
    std::free(buffer);
}

}  // namespace

void resetBuffers()
{
    Pool& p = pool();
    p.counter = 0;
    p.list.clear();
}

void freeAllBuffers()
{
    Pool& p = pool();
    for (NamedBuffer* buffer : p.list) {
        release(p, buffer);
    }
    p.list.clear();
}

int32_t createBuffer(NamedBuffer** buffer, uint32_t capacity)
{
    Pool& p = pool();
    const std::size_t size = sizeof(NamedBuffer) + std::size_t{capacity};
    // With a 32-bit size_t, a capacity near 4294967295 wraps the sum to less than the header.
    if (size < sizeof(NamedBuffer)) {
        return -1;  // the size does not fit in size_t
    }
    void* memory = p.allocator != nullptr ? p.allocator(size) : std::malloc(size);
    if (memory == nullptr) {
        return -1;
    }
    auto* made = static_cast<NamedBuffer*>(memory);
    try {
        // Both steps that can throw come before push_back, which then has its room, so a failure
        // leaves list and counter unchanged.
        p.list.reserve(p.list.size() + 1);
        p.live.insert(made);
    } catch (const std::exception&) {
        std::free(memory);
        return -1;
    }
    p.list.push_back(made);
    ++p.counter;
    // Counter 12 gives "n12"; 1234567 is cut to "n123456".
    std::snprintf(made->name, sizeof made->name, "n%u", static_cast<unsigned>(p.counter));
    made->data = reinterpret_cast<uint8_t*>(made + 1);
    made->capacity = capacity;
    if (buffer != nullptr) {
        *buffer = made;
    }
    return 0;
}

int32_t findBuffer(NamedBuffer** buffer, const char* name)
{
    if (name == nullptr) {
        return -1;
    }
    for (NamedBuffer* listed : pool().list) {
        if (compareIgnoreCase(listed->name, name) == 0) {
            if (buffer != nullptr) {
                *buffer = listed;
            }
            return 0;
        }
    }
    return -1;
}

int32_t destroyBuffer(NamedBuffer* buffer)
{
    if (buffer == nullptr) {
        return -1;
    }
    Pool& p = pool();
    const auto listed = std::find(p.list.begin(), p.list.end(), buffer);
    if (listed != p.list.end()) {
        p.list.erase(listed);
        release(p, buffer);
        return 0;
    }
    // Looks up the pointer's value only; the memory behind it may already be gone and is not read.
    if (p.live.count(buffer) != 0) {
        release(p, buffer);
    }
    return -1;
}

std::size_t bufferCount() { return pool().list.size(); }

namespace detail {
void setBufferAllocator(BufferAllocator allocator) { pool().allocator = allocator; }
}  // namespace detail

}  // namespace kuldar
