// A whole Kest update as its host runs it, from the create to "succeeded": the engine through its
// fwu_ texts with the host's 1/30 s message pump, the real Bluetooth LE platform over a simulated
// Kest on virtual time, a Nordic image and an ST image of realistic size. The simulated link
// carries one 20-byte write at a time, each taking the robot's write time, so the image bytes per
// virtual second against one piece per write time tell how much of the link the update uses.
// Counters (virtual time; the wall time is only the cost of simulating):
// - image_bytes_per_s and link_ratio over the whole update;
// - nordic_ratio and st_ratio over each transfer alone (first to last image write);
// - rest_s: the seconds outside the two transfers (connections, restarts, settling waits).
#include "firmware/fwu.h"
#include "link/init/FirmwareBinding.h"
#include "link/init/LinkConfiguration.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/SystemLog.h"
#include "link/platform/sim/SimDfuBootloader.h"
#include "link/platform/sim/SimTiming.h"
#include "link/platform/sim/SimulatedRobots.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kuldar;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kKest = 13;
constexpr std::size_t kNordicSize = 300 * 1024;
constexpr std::size_t kStSize = 300 * 1024;

std::vector<std::string>& sent()
{
    static std::vector<std::string> texts;
    return texts;
}

void recordSent(const char* text) { sent().emplace_back(text); }

int coreCallback(int, void*, const Bthp_CallbackArgs*) { return 0; }

// Image bytes that look like firmware: no page is blank.
Bytes imageOf(std::size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (auto& byte : bytes) {
        seed = seed * 1103515245U + 12345U;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

std::string written(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

double seconds(MainQueue::Duration duration) { return std::chrono::duration<double>(duration).count(); }

// When the marker lines of the update were logged, in virtual time; the first and the last time
// an image write was logged for each transfer.
class Timeline {
public:
    explicit Timeline(const ManualQueue& queue) : queue_(queue)
    {
        SystemLog::setWriter([this](SystemLog::Level, std::string_view line) { note(line); });
    }
    ~Timeline() { SystemLog::setWriter({}); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    MainQueue::Duration span(const std::string& what) const { return last_.at(what) - first_.at(what); }

private:
    // From the receive-image request on, the writes to the DFU packet characteristic are image
    // bytes; from the first page's padding on, those to the API characteristic are pages.
    void note(std::string_view line)
    {
        if (line == "FWU Wrote set packet mode to receive firmware image") nordicImage_ = true;
        if (line == "Progress Padding") stPages_ = true;
        if (nordicImage_ && line.starts_with("Characteristic: 00020003")) mark("nordic");
        if (stPages_ && line.starts_with("Characteristic: 00010002")) mark("st");
    }
    void mark(const std::string& what)
    {
        first_.try_emplace(what, queue_.now());
        last_[what] = queue_.now();
    }

    const ManualQueue& queue_;
    bool nordicImage_ = false;
    bool stPages_ = false;
    std::map<std::string, MainQueue::TimePoint> first_;
    std::map<std::string, MainQueue::TimePoint> last_;
};

void KestUpdate(benchmark::State& state)
{
    const auto throttle = static_cast<int>(state.range(0));
    const Bytes unlock(18, 0x6B);
    LinkConfiguration configuration;
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::NewerFamily, unlock);
    configuration.setFirmwareBindingSecret({0x0F, 0x1E, 0x2D});
    // A folder of this process's own: two benchmarks may run at once on a shared machine.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kq-firmware-update-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const Bytes nordic = imageOf(kNordicSize, 7);
    const Bytes st = imageOf(kStSize, 11);
    const std::string create = "f:create(type=kest;name=KS-0001;nordicbinpath=" + written(folder / "n.bin", nordic) +
                               ";nordicdatpath=" +
                               written(folder / "n.dat", SimDfuBootloader::initPacket({1, 2, 3, 4, 5, 6})) +
                               ";stbinpath=" + written(folder / "st.bin", st) +
                               ";throttle=" + std::to_string(throttle) + ";delay=1;)";

    double total = 0, nordicSpan = 0, stSpan = 0;
    for (auto _ : state) {
        ManualQueue queue;
        MainQueue::install(&queue);
        LinkConfiguration::install(configuration);
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        auto world = std::make_unique<SimulatedRobots>();
        world->setUnlockCodes({{}, unlock, {}});
        world->addRobot(kKest);
        world->install();
        Bthp_setCallback(&coreCallback);
        Timeline timeline(queue);
        sent().clear();
        fwu_init();
        fwu_setMeskCallback(&recordSent);

        const auto start = queue.now();
        fwu_handleMesk(create.c_str());
        fwu_handleMesk("f:start(id=0;)");
        while (std::find(sent().begin(), sent().end(), "f:succeeded(id=0;)") == sent().end() &&
               queue.now() - start < 30min) {
            queue.advance(std::chrono::microseconds(33333));
            fwu_handleMesk("f:messagepump()");
        }
        total = seconds(queue.now() - start);
        nordicSpan = seconds(timeline.span("nordic"));
        stSpan = seconds(timeline.span("st"));

        fwu_handleMesk("f:destroy(id=0;)");
        fwu_setMeskCallback(nullptr);
        fwu_final();
        world.reset();
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        LinkConfiguration::install(LinkConfiguration());
        MainQueue::install(nullptr);
    }
    std::filesystem::remove_all(folder);

    const double link = 20.0 / seconds(SimTiming().write);
    const double bytes = static_cast<double>(nordic.size() + st.size());
    state.counters["virtual_s"] = total;
    state.counters["image_bytes_per_s"] = bytes / total;
    state.counters["link_ratio"] = bytes / total / link;
    state.counters["nordic_ratio"] = static_cast<double>(nordic.size()) / nordicSpan / link;
    state.counters["st_ratio"] = static_cast<double>(st.size()) / stSpan / link;
    state.counters["rest_s"] = total - nordicSpan - stSpan;
}

// The host's throttle, and a wider one for comparison.
BENCHMARK(KestUpdate)->Arg(9)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
