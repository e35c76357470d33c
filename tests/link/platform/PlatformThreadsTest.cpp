/*
 * Calls the C interfaces of both links from several threads at once while the test's own thread
 * pumps the queue. The helper starts the workers, pumps until they are done and drains what is
 * left, so the reports are complete when a test reads them. The fake backends then show whether a
 * write was lost or doubled.
 */
#include "BthpFixture.h"
#include "BtpFixture.h"

#include <atomic>
#include <set>
#include <thread>

using namespace kuldar;
using namespace kuldar::test;

namespace {

constexpr int kThreads = 4;
constexpr int kWritesPerThread = 50;

// Runs the work on several threads while this thread pumps the main queue, as the application's
// host threads and its GUI thread would.
template <typename Work>
void runOnThreadsWhilePumping(ManualQueue& queue, Work work) {
    // Set to the full count before a thread starts, so the pumping loop cannot see 0 too early.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            work(t);
            --running;
        });
    }
    while (running.load() > 0) queue.runUntilIdle();
    for (std::thread& thread : threads) thread.join();
    // A worker may post after the last pump and before its count drops, so one more pump is needed
    // after the joins.
    queue.runUntilIdle();
}

using BthpThreads = BthpTest;

TEST_F(BthpThreads, WritesFromManyThreadsGetDistinctIdsAndOneCompletionEach) {
    void* peripheral = connectedPeripheral();
    std::mutex idsMutex;
    std::multiset<int> ids;
    runOnThreadsWhilePumping(queue, [&](int) {
        const std::uint8_t byte = 0;
        for (int i = 0; i < kWritesPerThread; ++i) {
            const int id = Bthp_writeCharacteristic(peripheral, kCommand, Bthp_WriteWithResponse, &byte, 1);
            // Creating and destroying another peripheral between writes mixes handle management
            // with the writes of the other threads.
            void* scratch = nullptr;
            Bthp_createPeripheral(&scratch);
            Bthp_destroyPeripheral(scratch);
            std::lock_guard lock(idsMutex);
            ids.insert(id);
        }
    });
    std::multiset<int> completed;
    for (const BleReport& report : bleReports()) {
        if (report.code == Bthp_OpWriteDone) completed.insert(report.args.writeId);
    }
    std::multiset<int> expected;
    // The ids have to be exactly 1 to 200 (4 threads x 50 writes). Multisets keep duplicates, so
    // an id given out or completed twice shows up as a difference.
    for (int id = 1; id <= kThreads * kWritesPerThread; ++id) expected.insert(id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(completed, expected);
    EXPECT_EQ(backend.writes.size(), expected.size());
}

using BtpThreads = BtpTest;

TEST_F(BtpThreads, BytesWrittenFromManyThreadsAllReachTheStream) {
    void* peripheral = connectedPeripheral();
    runOnThreadsWhilePumping(queue, [&](int thread) {
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(thread), static_cast<std::uint8_t>(thread)};
        for (int i = 0; i < kWritesPerThread; ++i) Btp_write(peripheral, bytes, 2);
    });
    // 4 threads x 50 writes x 2 bytes = 400; the order between threads is left open.
    EXPECT_EQ(backend.written.size(), static_cast<std::size_t>(kThreads * kWritesPerThread * 2));
    EXPECT_FALSE(classicReports().empty());
    EXPECT_EQ(classicReports().back().code, Btp_OpWriteDone);
}

}  // namespace
