// Mesk text from a host, routed through a started core to the real handlers. The first byte
// picks whom the message is for: the core, a live robot, a robot already destroyed, or a handle
// the core never gave out; the rest is the text. Whatever the text holds, the core answers with
// a result, keeps its handles straight and sends the host only well-formed bridge messages.
#include "fuzz/FuzzSupport.h"
#include "link/bridge/KCB.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/SystemLog.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

int checkHostText(void* /*sender*/, const char* text)
{
    const std::string_view message(text);
    FUZZ_CHECK(message.starts_with("b:") || message.starts_with("s:"));
    if (message.starts_with("b:")) FUZZ_CHECK(message.ends_with(")"));
    return 0;
}

struct Core {
    Core()
    {
        kuldar::fuzz::silenceLogs();
        kuldar::MainQueue::install(&queue);
        FUZZ_CHECK(KCB_init() == KCB_InitSucceeded);
    }

    ~Core()
    {
        KCB_final();
        queue.runUntilIdle();
        kuldar::MainQueue::install(nullptr);
    }

    // A corereset in the last input left a new core without the host's callback and robots.
    void* liveToy()
    {
        KCB_setMeskCallback(&checkHostText);
        if (KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 0, 255) == KCB_BadArgument) {
            FUZZ_CHECK(KCB_createObject(&toy, KCB_ObjectToy) == 0);
            FUZZ_CHECK(KCB_createObject(&destroyed, KCB_ObjectToy) == 0);
            FUZZ_CHECK(KCB_destroyObject(destroyed, KCB_ObjectToy) == 0);
        }
        return toy;
    }

    kuldar::ManualQueue queue;
    void* toy = nullptr;
    void* destroyed = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static Core core;
    if (size == 0) return 0;
    void* const objects[] = {nullptr, core.liveToy(), core.destroyed, reinterpret_cast<void*>(0x5A5A)};
    void* const object = objects[data[0] % 4];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view visible(text.c_str());

    char* reply = nullptr;
    uint32_t length = 0;
    const int32_t result = KCB_sendMesk(object, text.c_str(), &reply, &length);
    if (visible.size() < 2 || visible[1] != ':') FUZZ_CHECK(result == -1601);
    if (object == core.destroyed && visible.starts_with("s:")) FUZZ_CHECK(result == KCB_BadArgument);
    FUZZ_CHECK(result >= 0 || reply == nullptr);
    FUZZ_CHECK((reply == nullptr) == (length == 0));
    if (reply != nullptr) FUZZ_CHECK(std::string_view(reply).size() == length);
    KCB_freeString(reply);
    core.queue.advance(std::chrono::milliseconds(100));
    return 0;
}
