// Command latency as a user feels it: from a command's submission to the robot's queue until its
// bytes leave the Bluetooth LE platform for the radio (the backend's write), through the queue's
// hop to the main queue, the codec, the link's chunk pump and the platform. The platform runs over
// a counting backend on a main queue on virtual time, pumped in the loop. Log lines are formatted
// as always but not written anywhere, so that the terminal is not what is measured.
#include "link/init/RadioDescriptor.h"
#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/SystemLog.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/toy/APICommandQueue.h"
#include "link/toy/BtLeConnection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kuldar;
using Clock = std::chrono::steady_clock;

constexpr const char* kApiService = "00010001-574F-4F20-4B75-6C6461722121";
constexpr const char* kApi = "00010002-574F-4F20-4B75-6C6461722121";
constexpr const char* kDiscoveryString = "ZU-1234/L-60/0A1B2C3D-0000-4000-8000-00000000CAFE";

// One robot that connects at once and counts what reaches it. Writes with response complete
// when the bench says so.
class CountingBackend : public BleBackend {
public:
    void setEvents(BleBackendEvents* events) override { events_ = events; }
    BlePowerState powerState() const override { return BlePowerState::PoweredOn; }
    bool knowsPeripheral(const std::string&) const override { return true; }
    void startScan(const std::vector<std::string>&) override {}
    void stopScan() override {}
    void connect(const std::string& identifier) override
    {
        identifier_ = identifier;
        events_->connected(identifier);
    }
    void disconnect(const std::string& identifier) override { events_->disconnected(identifier); }
    void discoverServices(const std::string& identifier) override
    {
        events_->characteristicsDiscovered(identifier, kApiService,
                                           {{kApi, BleCharacteristic::Write | BleCharacteristic::Notify}});
    }
    void write(const std::string&, const std::string&, const std::string&, const std::vector<uint8_t>& value,
               bool withResponse) override
    {
        lastWrite = Clock::now();
        ++writes;
        bytes += value.size();
        if (withResponse) ++awaiting_;
    }
    void read(const std::string&, const std::string&, const std::string&) override {}
    void setNotify(const std::string&, const std::string&, const std::string&, bool) override {}

    bool completeWrite()
    {
        if (awaiting_ == 0) return false;
        --awaiting_;
        events_->characteristicWritten(identifier_, kApiService, kApi, true);
        return true;
    }

    Clock::time_point lastWrite;
    int64_t writes = 0;
    int64_t bytes = 0;

private:
    BleBackendEvents* events_ = nullptr;
    std::string identifier_;
    int awaiting_ = 0;
};

// The robot object's part in sending: encode on the main queue, write to the link, and let the
// queue go on when the link reports the frame written.
class Robot : public ConnectionDelegate, public APICommandQueueDelegate {
public:
    int32_t stateChanged(int32_t) override { return 0; }
    void apiWriteCompleted(bool) override { commandQueue.sendNext(); }
    void handleAPIDataReceived(const uint8_t*, std::size_t) override {}
    void shellDataReceived(const uint8_t*, std::size_t) override {}
    void dfuInfoDataReceived(const uint8_t*, std::size_t) override {}

    void sendQueuedPacket(const Packet& packet) override
    {
        const auto frame = codec.encode(packet.flags(), packet.deviceId(), packet.commandId(), packet.sequence(),
                                        packet.data(), packet.targetId(), packet.sourceId());
        link->writeApiData(frame.data(), frame.size());
    }
    void resetConnectionWrites() override { link->clearWriteQueue(); }
    void commandQueueReset() override {}

    Packet drive(uint8_t speed)
    {
        sequence = sequence == 255 ? 1 : sequence + 1;
        return Packet(0x16, 0x07, sequence, 2, {speed, 0x00, 0x5A, 0x00});
    }

    ApiV2Processor codec;
    BtLeConnection* link = nullptr;
    uint8_t sequence = 0;
    APICommandQueue commandQueue{this};
};

// A connected robot link on virtual time; the platform's callback routed to it.
class Bench {
public:
    Bench()
    {
        SystemLog::setWriter([](SystemLog::Level, std::string_view) {});
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        current() = this;
        Bthp_setCallback(&Bench::callback);
        Bthp_installBackend(&backend);
        link = std::make_unique<BtLeConnection>(&robot, RadioDescriptor::forToyType(9), kDiscoveryString);
        robot.link = link.get();
        link->connect();
        queue.runUntilIdle();
    }

    ~Bench()
    {
        link.reset();
        BthPlatform::instance().resetForTesting();
        current() = nullptr;
        MainQueue::install(nullptr);
        SystemLog::setWriter({});
    }

    // Runs the main queue until a write reaches the backend; the time it did.
    Clock::time_point runUntilWritten()
    {
        const int64_t before = backend.writes;
        while (backend.writes == before && queue.runUntilIdle() > 0) {
        }
        return backend.lastWrite;
    }

    // Reports the frame on the link written and lets the queue go on.
    void acknowledge()
    {
        backend.completeWrite();
        queue.runUntilIdle();
    }

    ManualQueue queue;
    CountingBackend backend;
    Robot robot;
    std::unique_ptr<BtLeConnection> link;

private:
    static Bench*& current()
    {
        static Bench* bench = nullptr;
        return bench;
    }

    static int callback(int code, void* object, const Bthp_CallbackArgs* args)
    {
        Bench* bench = current();
        if (!bench || !bench->link || object != bench->link->platformPeripheral()) return 0;
        switch (code) {
        case Bthp_OpPeripheralStatus: return bench->link->handleStateChange(args->status == 1 ? 2 : 0);
        case Bthp_OpCharacteristicDiscovered:
            return bench->link->characteristicDiscovered(args->serviceUuid, args->characteristicUuid);
        case Bthp_OpWriteDone:
        case Bthp_OpWriteFailed: return bench->link->characteristicWritten(args->hash, code == Bthp_OpWriteDone);
        default: return 0;
        }
    }
};

// One drive command on an idle link: submission to the backend's write.
void BM_CommandToPlatformWrite(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        const auto start = Clock::now();
        bench.robot.commandQueue.submit(bench.robot.drive(0x40));
        const auto written = bench.runUntilWritten();
        state.SetIterationTime(std::chrono::duration<double>(written - start).count());
        bench.acknowledge();
    }
    state.counters["bytes/command"] =
        benchmark::Counter(static_cast<double>(bench.backend.bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CommandToPlatformWrite)->UseManualTime();

// A burst of 10,000 drive commands from a joystick that outruns the link: from the first
// submission until the newest command's bytes reach the backend. The first command goes out at
// once, the other 9,999 replace each other while it is on the link, so two frames are written.
void BM_DriveBurstToPlatformWrite(benchmark::State& state)
{
    constexpr int kBurst = 10000;
    Bench bench;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBurst; ++i) bench.robot.commandQueue.submit(bench.robot.drive(static_cast<uint8_t>(i)));
        bench.runUntilWritten();
        bench.backend.completeWrite();
        const auto written = bench.runUntilWritten();
        state.SetIterationTime(std::chrono::duration<double>(written - start).count());
        bench.acknowledge();
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["frames/burst"] =
        benchmark::Counter(static_cast<double>(bench.backend.writes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DriveBurstToPlatformWrite)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
