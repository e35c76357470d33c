/*
 * Tests the queue that cuts frames into pieces of at most 20 bytes and decides which of them need
 * an acknowledgement. Appending to an idle queue hands out an epoch, and the caller that receives
 * it becomes the pump, taking pieces with next until none are left. Clearing the queue ends that
 * epoch, so a pump left over from before can neither take nor drop pieces of a newer one. The
 * tests play the pump themselves, with no link or platform involved.
 */
#include "link/toy/BtLeConnectionWriteQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kuldar {
namespace {

// The parts of a chunk that the cutting rules decide, without its bytes, so that whole sequences
// can be compared at once.
struct Piece {
    int length;
    bool withResponse;
    bool last;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// GoogleTest prints pieces with this when a comparison fails, for example {20,-} or {5,ack,last}.
std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << "{" << p.length << (p.withResponse ? ",ack" : ",-") << (p.last ? ",last}" : "}");
}

std::vector<uint8_t> frame(std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Drains the queue as a pump that is never stopped by an acknowledgement would.
std::vector<Piece> drain(BtLeConnectionWriteQueue& queue, BtLeConnectionWriteQueue::Epoch epoch)
{
    std::vector<Piece> pieces;
    while (const auto chunk = queue.next(epoch)) pieces.push_back({chunk->length, chunk->withResponse, chunk->lastOfMessage});
    return pieces;
}

struct ChunkingCase {
    const char* name;
    std::size_t length;
    uint32_t interval;
    std::vector<Piece> expected;
};

// Builds the expected pieces of a frame. The acknowledged numbers count from 1, so fullChunks(3,
// {3}, 5) gives 20 and 20 without response, then 5 as the acknowledged last piece.
std::vector<Piece> fullChunks(int count, std::initializer_list<int> acknowledged, int lastLength = 20)
{
    std::vector<Piece> pieces;
    for (int i = 1; i <= count; ++i) pieces.push_back({i == count ? lastLength : 20, false, i == count});
    for (int i : acknowledged) pieces[i - 1].withResponse = true;
    return pieces;
}

TEST(BtLeConnectionWriteQueue, CutsFramesIntoAcknowledgedPieces)
{
    // A piece is acknowledged when the bytes since the last acknowledgement reach the interval, or
    // when it ends its frame. With 800 bytes and 350, piece 18 reaches 360, the count restarts,
    // piece 36 reaches 360 again, and piece 40 is the last.
    const std::vector<ChunkingCase> cases = {
        {"short frame is one acknowledged piece", 6, 350, {{6, true, true}}},
        {"400 bytes acknowledge pieces 18 and 20", 400, 350, fullChunks(20, {18, 20})},
        {"count restarts after an acknowledgement", 800, 350, fullChunks(40, {18, 36, 40})},
        {"short last piece", 45, 350, fullChunks(3, {3}, 5)},
        {"interval 0 acknowledges every piece", 45, 0, fullChunks(3, {1, 2, 3}, 5)},
        {"interval reached exactly", 60, 40, fullChunks(3, {2, 3})},
    };
    for (const ChunkingCase& c : cases) {
        SCOPED_TRACE(c.name);
        BtLeConnectionWriteQueue queue;
        const auto bytes = frame(c.length);
        const auto epoch = queue.append(bytes.data(), bytes.size(), 0x1234, c.interval);
        ASSERT_TRUE(epoch.has_value());
        EXPECT_EQ(drain(queue, *epoch), c.expected);
        // Writing ended when next found the queue empty, so the next append would start a new
        // pump.
        EXPECT_FALSE(queue.isWriting());
    }
}

TEST(BtLeConnectionWriteQueue, PiecesCarryTheFrameInOrder)
{
    BtLeConnectionWriteQueue queue;
    const auto bytes = frame(45);
    const auto epoch = queue.append(bytes.data(), bytes.size(), 0x1234, 350);
    std::vector<uint8_t> joined;
    while (const auto chunk = queue.next(*epoch)) {
        EXPECT_EQ(chunk->characteristicHash, 0x1234u);
        joined.insert(joined.end(), chunk->bytes.begin(), chunk->bytes.begin() + chunk->length);
    }
    EXPECT_EQ(joined, bytes);
}

TEST(BtLeConnectionWriteQueue, OnePumpAtATime)
{
    BtLeConnectionWriteQueue queue;
    const auto bytes = frame(6);
    EXPECT_FALSE(queue.append(bytes.data(), 0, 1, 350).has_value());  // empty: nothing queued
    EXPECT_EQ(queue.size(), 0u);
    const auto first = queue.append(bytes.data(), bytes.size(), 1, 350);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(queue.isWriting());
    // No epoch this time, because a pump is already at work and will reach this frame too. The
    // piece is queued all the same, as the size of 2 shows.
    EXPECT_FALSE(queue.append(bytes.data(), bytes.size(), 1, 350).has_value());
    EXPECT_EQ(queue.size(), 2u);
}

TEST(BtLeConnectionWriteQueue, ClearEndsThePumpOfItsEpochOnly)
{
    BtLeConnectionWriteQueue queue;
    const auto bytes = frame(45);
    // Interval 0 makes each piece wait for a report, so the clear below happens with one
    // outstanding.
    const auto old = queue.append(bytes.data(), bytes.size(), 1, 0);
    ASSERT_TRUE(queue.next(*old).has_value());
    queue.clear();
    EXPECT_FALSE(queue.isWriting());
    EXPECT_FALSE(queue.acknowledge(true).has_value());  // the wait went with the cleared queue

    const auto fresh = queue.append(bytes.data(), 6, 1, 0);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_NE(*fresh, *old);
    EXPECT_FALSE(queue.next(*old).has_value());  // the old pump stops ...
    EXPECT_TRUE(queue.isWriting());              // ... without ending the new one's writing
    EXPECT_FALSE(queue.fail(*old));
    // The new frame's single piece is untouched by both calls made with the old epoch.
    EXPECT_EQ(queue.size(), 1u);
}

TEST(BtLeConnectionWriteQueue, AFailedPieceDropsTheRestOfItsFrameOnly)
{
    BtLeConnectionWriteQueue queue;
    const auto bytes = frame(60);
    const auto epoch = queue.append(bytes.data(), 60, 1, 350);  // three pieces
    queue.append(bytes.data(), 6, 1, 350);                       // and a second frame
    ASSERT_TRUE(queue.next(*epoch).has_value());
    // True means the epoch was current and the failure counted. Pieces two and three of the first
    // frame go, and the second frame stays.
    EXPECT_TRUE(queue.fail(*epoch));
    EXPECT_EQ(drain(queue, *epoch), (std::vector<Piece>{{6, true, true}}));
}

TEST(BtLeConnectionWriteQueue, Acknowledgements)
{
    BtLeConnectionWriteQueue queue;
    const auto bytes = frame(60);
    EXPECT_FALSE(queue.acknowledge(true).has_value());  // nothing in flight

    auto epoch = queue.append(bytes.data(), 60, 1, 20);  // every piece acknowledged
    queue.next(*epoch);
    auto ack = queue.acknowledge(true);
    ASSERT_TRUE(ack.has_value());
    // Piece one of three: the report is accepted, but the frame goes on.
    EXPECT_FALSE(ack->messageEnded);
    EXPECT_FALSE(queue.acknowledge(true).has_value());  // one report per piece

    queue.next(*epoch);
    ack = queue.acknowledge(false);  // a failed middle piece ends its frame
    ASSERT_TRUE(ack.has_value());
    EXPECT_TRUE(ack->messageEnded);
    // The third piece was dropped with its frame, so nothing is left to send.
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
}  // namespace kuldar
