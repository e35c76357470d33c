#pragma once

// The core's named buffer pool: numbered scratch buffers that the bridge hands out by name.
// One pool per process, without a lock: it is used only on the bridge's thread.
#include <cstddef>
#include <cstdint>

namespace kuldar {

// A header immediately followed by the buffer's bytes, in one allocation. The bytes are not
// initialised.
struct NamedBuffer {
    char name[8];       // "n" and the counter in decimal, cut to 7 characters
    uint8_t* data;      // the first byte after the header
    uint32_t capacity;  // bytes at data
};

// Sets the counter to 0 and empties the list without freeing the buffers in it (the bridge
// frees all buffers before it resets). Buffers dropped from the list this way can still be
// freed with destroyBuffer.
void resetBuffers();

// Frees every buffer in the list and empties it.
void freeAllBuffers();

// Allocates a buffer of the capacity, increments the counter, names the buffer "n" and the new
// counter value, appends it to the list, sets *buffer (when buffer is not null) and returns 0.
// Returns -1 when the memory cannot be had; the counter is then unchanged.
int32_t createBuffer(NamedBuffer** buffer, uint32_t capacity);

// The first listed buffer whose name equals the given one without regard to case: sets *buffer
// (when buffer is not null) and returns 0; -1 when there is none or name is null.
int32_t findBuffer(NamedBuffer** buffer, const char* name);

// Frees the buffer. Returns 0 when it was listed (it is removed, the later entries move up);
// -1 for null; -1 when it was not listed, in which case it is freed only when it is a buffer
// of this pool not yet freed (one dropped from the list by resetBuffers). A pointer that the
// pool does not know, or a buffer already destroyed, is left alone, so a second destroy of the
// same buffer cannot free its memory twice.
int32_t destroyBuffer(NamedBuffer* buffer);

// The number of listed buffers.
std::size_t bufferCount();

namespace detail {
// Replaces the pool's allocator (nullptr restores malloc); for tests of the out-of-memory path.
using BufferAllocator = void* (*)(std::size_t);
void setBufferAllocator(BufferAllocator allocator);
}  // namespace detail

}  // namespace kuldar
