// A running program's robot command as the user feels it: from the program calling _Toy (here
// setMainLed, evaluated in a run's context on the bench's thread) until its bytes reach the
// simulated platform's write, through the hop to the main queue, the robot wrapper, the toy layer,
// the link core's codec and chunk pump. The robot is a simulated Zuno, readied through the toy box
// on a main queue on virtual time that the bench pumps; between two calls virtual time passes so
// that the link is idle again, outside the measure. The goal is 150 microseconds at the 99th
// percentile (the "p99_us" counter).
#include "app/account/AccountManager.h"
#include "app/platform/UserDefaults.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JavaScriptToyBridge.h"
#include "app/program/runtime/JscSupport.h"
#include "app/program/runtime/WrapperProgramRobot.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "link/init/LinkConfiguration.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/SystemLog.h"
#include "link/platform/sim/SimRobot.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRToy.h"
#include "sdk/toybox/KDRToyBox.h"
#include "sdk/toybox/KDRToyModelFactory.h"
#include "sdk/toybox/KDRToyStateListener.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kuldar;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Unlock codes of the bench's own; the simulated robots are told the same.
LinkConfiguration benchConfiguration()
{
    LinkConfiguration configuration;
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::FirstGeneration, std::vector<uint8_t>(5, 0x51));
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::NewerFamily, std::vector<uint8_t>(18, 0x70));
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::Vtr, std::vector<uint8_t>(18, 0x90));
    configuration.setScrambleMask(0x6B);
    return configuration;
}

class ReadyToy : public KDRToyStateListener {
public:
    void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo&) override {}
    void toyFailedToConnectWithName(const std::string&, const KDRError&) override {}
    void toyCorrupt(const std::shared_ptr<KDRToy>&) override {}
    void toyReady(const std::shared_ptr<KDRToy>& ready) override { toy = ready; }
    void toyPutAwayWithName(const std::string&) override {}

    std::shared_ptr<KDRToy> toy;
};

class NoOwner : public KuldarQuevToyOwner {
public:
    void driveToDistanceComplete() override {}
    void rollForTimeComplete() override {}
    bool isConnectedRobotKest() const override { return false; }
    QJsonArray kestAimAnimation() const override { return {}; }
};

void BM_ToyCallToPlatformWrite(benchmark::State& state)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    // Log lines are formatted as always but written nowhere: the terminal is not what is measured.
    SystemLog::setWriter([](SystemLog::Level, std::string_view) {});
    BthPlatform::instance().resetForTesting();
    const LinkConfiguration configuration = benchConfiguration();
    LinkConfiguration::install(configuration);
    using Code = LinkConfiguration::UnlockCode;
    auto world = std::make_unique<SimulatedRobots>();
    world->setUnlockCodes({configuration.unlockCode(Code::FirstGeneration), configuration.unlockCode(Code::NewerFamily),
                           configuration.unlockCode(Code::Vtr)});
    world->install();
    KDRCoreBridge::sharedBridge().initBridge();
    queue.runUntilIdle();
    {
        const std::shared_ptr<SimRobot> zuno = world->addRobot(KDRToyTypeZuno);
        const std::shared_ptr<KDRToyBox> box = KDRToyBox::create(KDRToyModelFactory::standard());
        const auto ready = std::make_shared<ReadyToy>();
        box->addToyStateListener(ready);
        box->readyToy(*KDRDiscoveryInfo::initWithDiscoveryString(BleDiscoveryString::build(zuno->name(), zuno->rssi(), zuno->identifier())));
        for (int step = 0; step < 100 && !ready->toy; ++step) queue.advance(100ms);
        if (!ready->toy) {
            state.SkipWithError("the simulated robot did not become ready");
        } else {
            QTemporaryDir folder;
            UserDefaults defaults(folder.filePath(QStringLiteral("defaults.conf")));
            AccountManager accounts(defaults);
            NoOwner owner;
            const auto wrapper = std::make_shared<KuldarQuevToy>(ready->toy, owner, accounts);
            const auto bridge = std::make_shared<JavaScriptToyBridge>(
                JavaScriptToyBridge::Run{WrapperProgramRobot::make(wrapper), {}, QStringLiteral("ZUNO"), {}});
            JavaScriptRun::prepareEngine();
            JavaScriptRun run([](const JavaScriptException&) {});
            run.createContext();
            bridge->install(run.context());
            std::vector<double> latencies;
            int red = 0;
            for (auto _ : state) {
                const std::uint32_t before = zuno->requestCount();
                const QString call = QStringLiteral("_Toy.setMainLed(%1, 0, 0)").arg(++red % 256);
                const Clock::time_point start = Clock::now();
                jsc::evaluate(run.context(), call, QString());
                while (zuno->requestCount() == before && queue.runUntilIdle() > 0) {
                }
                const Clock::time_point written = Clock::now();
                if (zuno->requestCount() == before) {
                    state.SkipWithError("the command did not reach the platform");
                    break;
                }
                const double seconds = std::chrono::duration<double>(written - start).count();
                state.SetIterationTime(seconds);
                latencies.push_back(seconds * 1e6);
                queue.advance(200ms);  // the link and the robot answer and go idle
            }
            if (!latencies.empty()) {
                std::sort(latencies.begin(), latencies.end());
                state.counters["p50_us"] = latencies[latencies.size() / 2];
                state.counters["p99_us"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
            }
            run.release();
            box->removeToyStateListener(ready);
        }
    }
    KDRCoreBridge::sharedBridge().cleanup();
    KDRCoreBridge::sharedBridge().final();
    queue.runUntilIdle();
    world.reset();
    BthPlatform::instance().resetForTesting();
    LinkConfiguration::install(LinkConfiguration());
    SystemLog::setWriter({});
    MainQueue::install(nullptr);
}
BENCHMARK(BM_ToyCallToPlatformWrite)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
