/*
 * Sets up the toy box, sorts the core's messages to their handlers and carries events to the
 * listeners. create() registers the box with the core bridge, which then delivers messages to
 * meskReceived(). Outcomes go back through tellListeners(), which queues them on the main queue
 * instead of calling listeners directly.
 */
#include "sdk/toybox/KDRToyBox.h"

#include "link/platform/MainQueue.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMeskNames.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRToyBox");
}

// The decimal value of the "state" argument; none when there is none to read.
std::optional<int32_t> stateOf(const KDRMesk& mesk)
{
    // A missing state has to stay distinct from 0, because 0 means disconnected and would be acted
    // on.
    if (!mesk.arguments()) {
        return std::nullopt;
    }
    const auto found = mesk.arguments()->find("state");
    if (found == mesk.arguments()->end()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(std::strtol(found->second.text().c_str(), nullptr, 10));
}

}  // namespace

KDRToyBox& KDRToyBox::sharedInstance()
{
    // Never destroyed: toys and queued tasks may still reach it while the process exits.
    static auto* const box = new std::shared_ptr<KDRToyBox>(create(KDRToyModelFactory::standard()));
    return **box;
}

std::shared_ptr<KDRToyBox> KDRToyBox::create(KDRToyModelFactory models)
{
    // The constructor is private, so make_shared cannot reach it. Registration waits until a
    // shared_ptr owns the box, since the bridge is handed that pointer.
    std::shared_ptr<KDRToyBox> box(new KDRToyBox(std::move(models)));
    KDRCoreBridge::sharedBridge().addMeskListener(box);
    log().logInfo("ToyBox is ready");
    return box;
}

KDRToyBox::KDRToyBox(KDRToyModelFactory models) : models_(std::move(models)) {}

void KDRToyBox::addToyStateListener(const std::shared_ptr<KDRToyStateListener>& listener)
{
    toyStateListeners_.add(listener);
}

void KDRToyBox::removeToyStateListener(const std::weak_ptr<KDRToyStateListener>& listener)
{
    toyStateListeners_.remove(listener);
}

void KDRToyBox::meskReceived(const KDRMesk& mesk, void* toy)
{
    if (mesk.name() == KDRMeskName::toyfound) {
        handleToyFound(mesk);
    } else if (mesk.name() == KDRMeskName::toychangedstate) {
        if (const auto state = stateOf(mesk)) {
            handleToy(toy, *state);
        }
    } else if (mesk.name() == KDRMeskName::btscanfound) {
        handleClassicToyFound(mesk);
    }
}

void KDRToyBox::appWillTerminate()
{
    KDRCoreBridge& bridge = KDRCoreBridge::sharedBridge();
    // Listening ends first, so messages raised while the core shuts down no longer reach the box.
    bridge.removeMeskListener(weak_from_this());
    bridge.cleanup();
    bridge.final();
}

void KDRToyBox::tellListeners(std::function<void(KDRToyStateListener&)> call) const
{
    toyStateListeners_.forEach([&](const std::shared_ptr<KDRToyStateListener>& listener) {
        // The task holds the listener weakly: one that is destroyed before its turn is skipped,
        // not kept alive by the queue.
        kuldar::MainQueue::shared().post([weakListener = std::weak_ptr<KDRToyStateListener>(listener), call] {
            if (const auto alive = weakListener.lock()) {
                call(*alive);
            }
        });
    });
}

void KDRToyBox::tellFailedToConnect(const std::string& name, int32_t code, const std::string& text) const
{
    // Name and error are captured by value, because the tasks run after this call has returned.
    tellListeners([name, error = KDRError{KDRError::sdkDomain, code, text}](KDRToyStateListener& listener) {
        listener.toyFailedToConnectWithName(name, error);
    });
}

int32_t KDRToyBox::send(const char* name, void* object, const KDRMesk::Arguments& arguments) const
{
    return KDRCoreBridge::sharedBridge().sendMesk(KDRMesk(name, KDRMeskType::bridge, arguments), object);
}
