#include "tests/firmware/support/FrontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;

// The scripted type's own strategy: a log line, a second's wait, another log line.
class UpdateRunTest : public FrontFixture {
protected:
    UpdateRunTest()
    {
        restartWith({scriptedType()});
        EXPECT_EQ(handle("f:create(type=scripted;name=ZU-1A2B;throttle=9;delay=1;)"), 0);
        EXPECT_EQ(handle("f:start(id=0;)"), 0);
    }
};

TEST_F(UpdateRunTest, AWholeUpdateOnTheHostsPump)
{
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)", "f:progress(id=0;value=0.000000;)",
                                   "f:progress(id=0;value=0.333333;)"}));
    EXPECT_TRUE(loggedInfo("Scripted update for ZU-1A2B"));
    hostPump(990ms);
    EXPECT_TRUE(takeSent().empty());

    // The wait ends at the first pump after its second; the last step and the update end in the
    // same pump, whose success leaves at the next one.
    queue.advance(10ms);
    EXPECT_EQ(handle("f:messagepump()"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:progress(id=0;value=0.666667;)"}));
    EXPECT_EQ(handle("f:messagepump()"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:succeeded(id=0;)"}));
    EXPECT_TRUE(loggedInfo("Scripted update done"));

    EXPECT_EQ(handle("f:destroy(id=0;)"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:destroyed(id=0;)"}));
}

TEST_F(UpdateRunTest, AnUpdateCancelledMidway)
{
    takeSent();
    hostPump(500ms);
    EXPECT_EQ(handle("f:cancel(id=0;)"), 0);
    hostPump(1s);
    EXPECT_EQ(takeSent(), (Strings{"f:cancelled(id=0;)"}));
    EXPECT_FALSE(loggedInfo("Scripted update done"));
}

TEST_F(UpdateRunTest, AnUpdateStoppedMidway)
{
    takeSent();
    hostPump(500ms);
    EXPECT_EQ(handle("f:stop(id=0;)"), 0);
    hostPump(5s);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_FALSE(loggedInfo("Scripted update done"));
}

}  // namespace
}  // namespace firmware_updater::test
