#include "sdk/core/KDRCoreBridge.h"

#include "link/bridge/KCB.h"
#include "link/platform/MainQueue.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMesk.h"

#include <cstring>
#include <limits>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRCoreBridge");
}

// The core's reply as text; none when it gave none.
std::optional<std::string> replyText(const char* reply, uint32_t length)
{
    if (reply == nullptr) {
        return std::nullopt;
    }
    if (length == std::numeric_limits<uint32_t>::max()) {
        return std::string(reply);
    }
    return std::string(reply, length);
}

}  // namespace

int32_t KDRCoreBridge::sendMesk(const KDRMesk& mesk, void* object, std::optional<std::string>* outString)
{
    // The check is not taken under the lifecycle lock: the logger sends from any thread, and the
    // core answers for itself (-1801) when it has stopped meanwhile.
    if (!coreStarted()) {
        log().logError("NOT initialized");
        return -1;
    }
    log().logInfo("Sending mesk: " + mesk.string());
    char* reply = nullptr;
    uint32_t length = std::numeric_limits<uint32_t>::max();
    const int32_t result = outString ? KCB_sendMesk(object, mesk.string().c_str(), &reply, &length)
                                     : KCB_sendMesk(object, mesk.string().c_str(), nullptr, nullptr);
    if (outString) {
        *outString = replyText(reply, length);
    }
    if (reply != nullptr) {
        KCB_freeString(reply);
    }
    return result;
}

int32_t KDRCoreBridge::toy(void* object, const char* text)
{
    if (meskListeners_.empty()) {
        log().logWarning("No mesk listeners were registered");
        return 0;
    }
    const std::string_view received = text ? std::string_view(text) : std::string_view();
    auto parsed = KDRMesk::initWithString(received);
    log().logInfo("Received mesk: " + std::string(received));
    if (!parsed) {
        // Too short to be a message: there is nothing a listener could read in it.
        return 0;
    }
    const auto mesk = std::make_shared<const KDRMesk>(std::move(*parsed));
    meskListeners_.forEach([&](const std::shared_ptr<KDRMeskReceived>& listener) {
        // The task holds the listener weakly too: one released before its turn hears nothing.
        kuldar::MainQueue::shared().post([weakListener = std::weak_ptr<KDRMeskReceived>(listener), mesk, object] {
            if (const auto alive = weakListener.lock()) {
                alive->meskReceived(*mesk, object);
            }
        });
    });
    return 0;
}
