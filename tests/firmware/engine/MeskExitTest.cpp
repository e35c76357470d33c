/*
 * Checks the two ends of the message exchange and the status codes they return. Outgoing messages
 * go as text to a single host callback, or to the log when none is set. Incoming messages are
 * parsed and given to a handler, which looks for a command with the same type and name and returns
 * that command's result. The callback slot outlives a test, so the fixture empties it before and
 * after each one.
 */
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/Mesk.h"
#include "firmware/engine/MeskHandler.h"
#include "firmware/fwu.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater {
namespace {

using Strings = std::vector<std::string>;

// The callback is a plain function pointer without context, so the recorder needs a list at
// namespace scope; the fixture clears it.
Strings sent;
void recordText(const char* text) { sent.emplace_back(text); }
void throwingCallback(const char*) { throw std::runtime_error("host failed"); }

class MeskExitTest : public testing::Test {
protected:
    // A callback left by an earlier test would make the first registration return 100 instead of
    // 0.
    MeskExitTest() { fwu_setMeskCallback(nullptr); sent.clear(); }
    ~MeskExitTest() override { fwu_setMeskCallback(nullptr); }
    kuldar::test::LogCapture log;
};

TEST_F(MeskExitTest, OneCallbackSlotReportsWhetherItWasTaken)
{
    EXPECT_EQ(fwu_setMeskCallback(recordText), 0);
    // The result tells about the slot before the call: 0 if it was empty, 100 if it was taken.
    // Clearing follows the same rule, so the first nullptr below gives 100 and the second 0.
    EXPECT_EQ(fwu_setMeskCallback(recordText), 100);
    fwu_sendMesk(Mesk(Mesk::Type::f, "failed", {{"id", {"3"}}, {"errorcode", {"-401"}}}));
    EXPECT_EQ(sent, (Strings{"f:failed(errorcode=-401;id=3;)"}));

    EXPECT_EQ(fwu_setMeskCallback(nullptr), 100);
    fwu_sendMesk(Mesk(Mesk::Type::f, "succeeded", {{"id", {"3"}}}));
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_EQ(log.infos(), (Strings{"No mesk callback registered to handle mesk: f:succeeded(id=3;)"}));
    EXPECT_EQ(fwu_setMeskCallback(nullptr), 0);
}

TEST_F(MeskExitTest, AnExceptionFromTheHostStaysOutOfTheEngine)
{
    fwu_setMeskCallback(throwingCallback);
    // The callback throws, but the sender must return normally; the exception's text goes to the
    // log.
    EXPECT_NO_THROW(fwu_sendMesk(Mesk(Mesk::Type::f, "waiting")));
    EXPECT_TRUE(log.containsInfo("host failed"));
}

// A handler whose commands record the message they took.
class RecordingHandler : public MeskHandler {
public:
    std::vector<MeskCommand> commands() override
    {
        // Counts how often the handler asks for its command list, which it does anew for each
        // message it looks up.
        ++asked;
        return {
            {Mesk::Type::f, "start", [this](std::shared_ptr<Mesk> m) { taken.push_back("start " + m->toString()); return 0; }},
            {Mesk::Type::f, "stop", [](std::shared_ptr<Mesk>) { return status::notRunning; }},
            {Mesk::Type::f, "start", [this](std::shared_ptr<Mesk>) { taken.push_back("second start"); return 0; }},
        };
    }
    Strings taken;
    int asked = 0;
};

TEST(MeskHandlerTest, DispatchesOnExactTypeAndName)
{
    RecordingHandler handler;
    EXPECT_EQ(handler.handle(Mesk::parse("f:start(id=1;)")), 0);
    EXPECT_EQ(handler.taken, (Strings{"start f:start(id=1;)"}));
    // A command's own result is passed through unchanged, here status::notRunning.
    EXPECT_EQ(handler.handle(Mesk::parse("f:stop(id=1;)")), -501);
    // The texts differ from a known command by type, by letter case, by a trailing space or by
    // name. Each parses, but finds no command.
    for (const char* text : {"b:start(id=1;)", "c:start()", "f:Start()", "f:start ()", "f:create()"}) {
        EXPECT_EQ(handler.handle(Mesk::parse(text)), -300) << text;
    }
    EXPECT_EQ(handler.handle(nullptr), -300);
    // Still one entry: of the two "start" commands only the first in the list ran.
    EXPECT_EQ(handler.taken.size(), 1U);
    // Two handled and five unmatched messages make seven; the null message is refused before the
    // list is asked for.
    EXPECT_EQ(handler.asked, 7);
}

TEST(FWUStatusTest, CodesFallIntoFamiliesByHundreds)
{
    EXPECT_EQ(statusFamily(0), FWUStatusFamily::success);
    EXPECT_EQ(statusFamily(status::argumentWithSeveralValues), FWUStatusFamily::argument);
    EXPECT_EQ(statusFamily(status::notHandled), FWUStatusFamily::routing);
    EXPECT_EQ(statusFamily(status::disconnected), FWUStatusFamily::step);
    EXPECT_EQ(statusFamily(status::notRunning), FWUStatusFamily::updater);
    EXPECT_EQ(statusFamily(status::notScanning), FWUStatusFamily::scanning);
    // Values outside the known hundreds, including positive ones, fall into the catch-all family.
    EXPECT_EQ(statusFamily(-1), FWUStatusFamily::other);
    EXPECT_EQ(statusFamily(100), FWUStatusFamily::other);
}

}  // namespace
}  // namespace firmware_updater
