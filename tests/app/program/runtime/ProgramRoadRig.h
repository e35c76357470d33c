#pragma once

// Program runs end to end (see RobotRoadRig): the robot manager's runs on the real runtime with the
// shipped transformer and canvas runtime over silent players, a sensor store of the test's own,
// and a ready Zuno of the simulated robots. Virtual time passes for the robot side while the
// programs' own threads work in real time.
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JavaScriptTransformer.h"
#include "app/program/runtime/SerialQueue.h"
#include "app/robot/ProgramControllerFactory.h"
#include "app/robot/wrapper/RobotSensorRuns.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"
#include "tests/app/robot/RobotRoadRig.h"
#include "tests/support/SpinUntil.h"

#include <QThreadPool>

namespace kuldar::test {

// The robot manager's runs on the real runtime over the test's environment, installed for as
// long as it lives.
class InstalledRuntimeFactory : public ProgramControllerFactory {
public:
    explicit InstalledRuntimeFactory(JavaScriptController::Environment environment) : environment_(std::move(environment))
    {
        ProgramControllerFactory::install(this);
    }
    ~InstalledRuntimeFactory() override { ProgramControllerFactory::install(nullptr); }
    InstalledRuntimeFactory(const InstalledRuntimeFactory&) = delete;
    InstalledRuntimeFactory& operator=(const InstalledRuntimeFactory&) = delete;

    std::shared_ptr<ProgramController> makeController(const std::shared_ptr<KuldarQuevToy>& robot, bool isCharging,
                                                      JavaScriptControllerDelegate* delegate) override
    {
        return JavaScriptController::make(robot, isCharging, delegate, environment_);
    }

private:
    JavaScriptController::Environment environment_;
};

class ProgramRoadRig : public RobotRoadRig {
protected:
    // The robot's sensor streaming starts and ends the store's runs, as the application has it.
    ProgramRoadRig()
    {
        SensorStore::setDirectory(sensors.path());
        RobotSensorRuns::install(RobotSensorData::robotRuns());
    }
    ~ProgramRoadRig() override
    {
        RobotSensorRuns::install({});
        // The runs' threads end before the main queue and the robots go.
        using namespace std::chrono_literals;
        if (manager) manager->setProgramDelegate(nullptr);
        manager.reset();
        QThreadPool::globalInstance()->waitForDone();
        spinUntil([&] {
            pass(10ms);
            return SerialQueue::runningCount() == 0;
        });
        SensorStore::closeThreadConnection();
    }

    // Virtual time passes while pages and the programs' threads work in real time.
    void waitFor(const std::function<bool()>& done)
    {
        spinUntil([&] {
            pass(std::chrono::milliseconds(20));
            return done();
        });
    }
    // Events and the robot side's due work, without virtual time passing (which would time a
    // page's script out).
    void settleUntil(const std::function<bool()>& done)
    {
        spinUntil([&] {
            QCoreApplication::processEvents();
            rig.core.queue.runUntilIdle();
            return done();
        });
    }

    // A Zuno of the simulated robots, chosen and ready.
    std::shared_ptr<SimRobot> readyZuno()
    {
        using namespace std::chrono_literals;
        auto zuno = addRobot(KDRToyTypeZuno);
        choose(*zuno, RobotTypeZuno);
        pass(3s);
        EXPECT_EQ(state(), RobotState::ready);
        return zuno;
    }

    QTemporaryDir sensors;
    CanvasAudioPlayer player{std::make_unique<FakeClipPlayer>(), std::make_unique<FakeClipPlayer>(), std::make_unique<FakeSpeech>()};
    JavaScriptTransformer transformer{QStringLiteral(KQ_SOURCE_RESOURCES "/vm/transformer.bundle.js")};
    InstalledRuntimeFactory factory{{&transformer, &player, QStringLiteral(KQ_SOURCE_RESOURCES "/vm/canvas.bundle.js")}};
};

}  // namespace kuldar::test
