// What the engine expects of the process before a program's machine lives on a runtime thread.
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/SerialQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

// Every full collection that the engine's timers start asks the engine's memory pressure handler
// first, on the thread of the collected machine; the first ask makes the handler, with timers on the
// engine's main run loop.
namespace WTF {
class MemoryPressureHandler {
public:
    static MemoryPressureHandler& singleton();
};
}  // namespace WTF

using namespace kuldar;

TEST(JavaScriptEngine, ACollectionTimerOnARuntimeThreadFindsTheEnginesMainRunLoop) {
    // A process of its own: the engine starts once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            JavaScriptRun::prepareEngine();
            std::promise<void> asked;
            SerialQueue queue(QStringLiteral("engine-test"));
            queue.post([&] {
                WTF::MemoryPressureHandler::singleton();
                asked.set_value();
            });
            asked.get_future().wait();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}
