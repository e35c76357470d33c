/*
 * Checks a pool of memory buffers that are named by a running number, n1, n2 and so on, and found
 * again by that name. The list of buffers and the counter are shared state that outlives a test.
 * Freeing all buffers empties the list but lets the counter go on, while a reset clears both
 * without releasing memory. A clean start therefore needs both calls, freeing first.
 */
#include "link/util/NamedBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kuldar {
namespace {

// Gives each test an empty pool whose next name is n1. The order of the two calls matters: a reset
// forgets the entries, so freeing afterwards would find nothing and the memory would leak.
class NamedBufferPool : public testing::Test {
protected:
    void SetUp() override
    {
        freeAllBuffers();
        resetBuffers();
    }
    void TearDown() override
    {
        // Passing null brings back the normal allocator, in case a test stopped while the failing
        // one was set.
        detail::setBufferAllocator(nullptr);
        freeAllBuffers();
        resetBuffers();
    }
};

TEST_F(NamedBufferPool, NamesCountFromOneAfterAReset)
{
    NamedBuffer* first = nullptr;
    NamedBuffer* second = nullptr;
    ASSERT_EQ(createBuffer(&first, 16), 0);
    ASSERT_EQ(createBuffer(&second, 32), 0);
    EXPECT_STREQ(first->name, "n1");
    EXPECT_STREQ(second->name, "n2");
    EXPECT_EQ(first->capacity, 16u);
    EXPECT_EQ(second->capacity, 32u);
    EXPECT_EQ(bufferCount(), 2u);

    freeAllBuffers();
    resetBuffers();
    NamedBuffer* again = nullptr;
    ASSERT_EQ(createBuffer(&again, 1), 0);
    EXPECT_STREQ(again->name, "n1");
}

TEST_F(NamedBufferPool, DataFollowsTheHeaderAndIsUsable)
{
    NamedBuffer* buffer = nullptr;
    ASSERT_EQ(createBuffer(&buffer, 8192), 0);
    // Header and data share one block, so the data pointer becomes invalid together with its
    // buffer.
    EXPECT_EQ(buffer->data, reinterpret_cast<uint8_t*>(buffer) + sizeof(NamedBuffer));
    std::memset(buffer->data, 0xAB, buffer->capacity);
    EXPECT_EQ(buffer->data[8191], 0xAB);

    NamedBuffer* empty = nullptr;
    // A capacity of 0 is allowed and gives a buffer that consists of its header alone.
    ASSERT_EQ(createBuffer(&empty, 0), 0);
    EXPECT_EQ(empty->capacity, 0u);
}

TEST_F(NamedBufferPool, CreateWithoutOut)
{
    // Without an out pointer the buffer is still made and listed; its name is then the way to
    // reach it.
    EXPECT_EQ(createBuffer(nullptr, 4), 0);
    NamedBuffer* found = nullptr;
    EXPECT_EQ(findBuffer(&found, "n1"), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->capacity, 4u);
}

TEST_F(NamedBufferPool, FindIgnoresCase)
{
    NamedBuffer* first = nullptr;
    NamedBuffer* second = nullptr;
    ASSERT_EQ(createBuffer(&first, 1), 0);
    ASSERT_EQ(createBuffer(&second, 1), 0);
    NamedBuffer* found = nullptr;
    EXPECT_EQ(findBuffer(&found, "N2"), 0);
    EXPECT_EQ(found, second);
    EXPECT_EQ(findBuffer(&found, "n1"), 0);
    EXPECT_EQ(found, first);
    found = nullptr;
    EXPECT_EQ(findBuffer(&found, "n3"), -1);
    // Neither a beginning of a name, "n", nor a longer text, "n22", matches; only the whole name
    // counts.
    EXPECT_EQ(findBuffer(&found, "n"), -1);
    EXPECT_EQ(findBuffer(&found, "n22"), -1);
    EXPECT_EQ(findBuffer(&found, nullptr), -1);
    EXPECT_EQ(found, nullptr);
}

TEST_F(NamedBufferPool, FindInAnEmptyPool)
{
    NamedBuffer* found = nullptr;
    EXPECT_EQ(findBuffer(&found, "n1"), -1);
}

TEST_F(NamedBufferPool, DestroyRemovesAndLaterEntriesMoveUp)
{
    NamedBuffer* buffers[3] = {};
    for (auto*& buffer : buffers) {
        ASSERT_EQ(createBuffer(&buffer, 4), 0);
    }
    // Removes the middle entry. n3 must stay reachable under its old name although its place in
    // the list changes.
    EXPECT_EQ(destroyBuffer(buffers[1]), 0);
    EXPECT_EQ(bufferCount(), 2u);
    NamedBuffer* found = nullptr;
    EXPECT_EQ(findBuffer(&found, "n2"), -1);
    EXPECT_EQ(findBuffer(&found, "n3"), 0);
    EXPECT_EQ(found, buffers[2]);
    // The next buffer takes the next number, not the freed one.
    NamedBuffer* next = nullptr;
    ASSERT_EQ(createBuffer(&next, 4), 0);
    EXPECT_STREQ(next->name, "n4");
}

TEST_F(NamedBufferPool, DestroyFailures)
{
    EXPECT_EQ(destroyBuffer(nullptr), -1);
    NamedBuffer* buffer = nullptr;
    ASSERT_EQ(createBuffer(&buffer, 4), 0);
    EXPECT_EQ(destroyBuffer(buffer), 0);
    // A second destroy of the same buffer fails and frees nothing twice.
    EXPECT_EQ(destroyBuffer(buffer), -1);
    // Something the pool never made is left alone.
    alignas(NamedBuffer) unsigned char notFromThePool[sizeof(NamedBuffer)] = {};
    EXPECT_EQ(destroyBuffer(reinterpret_cast<NamedBuffer*>(notFromThePool)), -1);
}

TEST_F(NamedBufferPool, ResetForgetsWithoutFreeing)
{
    NamedBuffer* buffer = nullptr;
    ASSERT_EQ(createBuffer(&buffer, 4), 0);
    resetBuffers();
    EXPECT_EQ(bufferCount(), 0u);
    NamedBuffer* found = nullptr;
    EXPECT_EQ(findBuffer(&found, "n1"), -1);
    // Still allocated: usable, and destroying it frees it but reports it was not listed.
    buffer->data[0] = 1;
    // A result of -1 thus does not mean that the memory is still there. The pool's list no longer
    // holds this buffer, so freeing all buffers in TearDown would not reach it.
    EXPECT_EQ(destroyBuffer(buffer), -1);
}

TEST_F(NamedBufferPool, OutOfMemoryLeavesTheCounterUnchanged)
{
    NamedBuffer* first = nullptr;
    ASSERT_EQ(createBuffer(&first, 4), 0);
    // Makes each allocation fail until the normal allocator is put back below.
    detail::setBufferAllocator([](std::size_t) -> void* { return nullptr; });
    // Starts out pointing at a real buffer, so the check below shows that a failed call leaves the
    // caller's pointer alone.
    NamedBuffer* failed = first;
    EXPECT_EQ(createBuffer(&failed, 4), -1);
    EXPECT_EQ(failed, first);
    EXPECT_EQ(bufferCount(), 1u);
    detail::setBufferAllocator(nullptr);
    NamedBuffer* second = nullptr;
    ASSERT_EQ(createBuffer(&second, 4), 0);
    // The failed attempt used up no number; otherwise this would be n3.
    EXPECT_STREQ(second->name, "n2");
}

TEST_F(NamedBufferPool, FreeAllEmptiesTheList)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(createBuffer(nullptr, 64), 0);
    }
    freeAllBuffers();
    EXPECT_EQ(bufferCount(), 0u);
    // The counter goes on until a reset.
    NamedBuffer* buffer = nullptr;
    ASSERT_EQ(createBuffer(&buffer, 1), 0);
    // The five freed buffers took n1 to n5.
    EXPECT_STREQ(buffer->name, "n6");
}

}  // namespace
}  // namespace kuldar
