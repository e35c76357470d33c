#pragma once

#include "link/platform/ManualQueue.h"
#include "tests/link/init/FakeConnection.h"
#include "tests/link/init/ScriptedRobot.h"
#include "tests/link/init/StepRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConnectionDelegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace kuldar::test {

// One link with its robot object, a scripted robot behind it, and a stand-in for the engine.
class ApiStepFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainQueue::install(&queue);
        link->setState(Connection::Connected);  // steps run on a link that is up
        toy.states.clear();
    }
    void TearDown() override
    {
        queue.runUntilIdle();
        MainQueue::install(nullptr);
    }

    ManualQueue queue;
    LogCapture log;
    RecordingConnectionDelegate toy;
    std::shared_ptr<FakeConnection> link = std::make_shared<FakeConnection>(&toy);
    ScriptedRobot robot{link};
    StepRecorder engine;
};

}  // namespace kuldar::test
