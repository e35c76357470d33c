// The job's stages after the start: the link core's report that the robot is away, the engine's
// messages, and the way back to the link core.
#include "firmware/toy/KDRFirmwareUpdater.h"

#include "firmware/toy/KDRFirmwareCoreBridge.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMeskNames.h"
#include "sdk/toybox/KDRToyBox.h"
#include "sdk/toybox/KDRToyFilter.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRFirmwareUpdater");
}

// Gives none both when the message carries no arguments at all and when the key is absent, so
// callers handle a single case.
std::optional<std::string> argument(const KDRMesk& mesk, const char* key)
{
    if (!mesk.arguments()) {
        return std::nullopt;
    }
    const auto found = mesk.arguments()->find(key);
    if (found == mesk.arguments()->end()) {
        return std::nullopt;
    }
    return found->second.text();
}

// The whole text as a number; none for anything else. Numbers in messages are written the same
// whatever the user's locale.
template <class Number>
std::optional<Number> numberArgument(const KDRMesk& mesk, const char* key)
{
    const auto text = argument(mesk, key);
    if (!text) {
        return std::nullopt;
    }
    Number value{};
    const char* const end = text->data() + text->size();
    // from_chars accepts no leading space or plus sign and reports overflow as an error. It also
    // stops quietly at the first character it can't use, hence the check against end: "12" gives
    // 12, while "12x", "" and a number too large for the type all give none.
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> integerArgument(const KDRMesk& mesk, const char* key)
{
    return numberArgument<int32_t>(mesk, key);
}

// "50.00", as the log has always shown progress, in any locale.
std::string percentText(float fraction)
{
    char text[32];
    // to_chars writes no terminating zero, so the text is built from the range it reports. A
    // fraction of 0.5 becomes "50.00"; a value too long for the buffer becomes "?".
    const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(fraction) * 100.0,
                                            std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

void KDRFirmwareUpdater::meskReceived(const KDRMesk& mesk, void* toy)
{
    // Another robot's disconnection, or one after this job stopped waiting, is not this job's.
    if (mesk.name() != KDRMeskName::toychangedstate || stage_ != Stage::puttingToyAway || toy != nativeToy_) {
        return;
    }
    // Only state 0 counts as disconnected. A missing or unreadable state is none, which also
    // differs from 0, so the job goes on waiting.
    if (integerArgument(mesk, "state") != 0) {
        return;
    }
    log().logInfo("Toy disconnected");
    if (running_) {
        startFirmwareBridge();
    } else {
        finishBeforeEngine();  // cancelled meanwhile
    }
}

void KDRFirmwareUpdater::startFirmwareBridge()
{
    // The files may have changed since the start.
    const KDRMesk::Arguments files = getValidFilesAsArgs();
    // Empty stands for two cases: no path is set, or a set path no longer exists. Either way the
    // link core is still running here, so the job ends through finishBeforeEngine, with no engine
    // to stop.
    if (files.empty()) {
        log().logError("Invalid or missing files present; cannot start");
    }
    if (files.empty() || !messageTextsUsable(files)) {
        finishBeforeEngine();
        tellListeners([](KDRFirmwareMessageReceived& listener) { listener.failedWithReason(0); });
        return;
    }
    log().logInfo("Starting FW bridge");
    log().logInfo("Following files will be used: " + filesInUse());
    log().logInfo("Shutting down core bridge");
    KDRCoreBridge& coreBridge = KDRCoreBridge::sharedBridge();
    // The order matters: this job stops listening to the link core, the link core lets go of
    // Bluetooth, and only then does the engine start, because the two cannot both own it.
    coreBridge.removeMeskListener(weak_from_this());
    coreBridge.final();
    log().logInfo("Initializing FW core bridge");
    KDRFirmwareCoreBridge& firmwareBridge = KDRFirmwareCoreBridge::sharedBridge();
    firmwareBridge.addMeskListener(shared_from_this());
    firmwareBridge.initFirmwareUpdaterCore();
    // Set before the create is sent: while the stage is still puttingToyAway, meskReceived drops
    // whatever the engine says, including an answer to the create.
    stage_ = Stage::creating;
    sendToEngine("create", createArguments(files));
}

void KDRFirmwareUpdater::meskReceived(const KDRMesk& mesk)
{
    // What an engine this job no longer runs still had on its way.
    if (stage_ == Stage::idle || stage_ == Stage::puttingToyAway) {
        log().logInfo("Ignoring mesk " + mesk.name() + ": no update");
        return;
    }
    const std::string& name = mesk.name();
    if (name == "getbthstate") {
        handleBluetoothState(mesk);
    } else if (name == "created") {
        handleCreated(mesk);
    } else if (name == "succeeded" || name == "failed" || name == "cancelled") {
        handleEnd(mesk);
    } else if (name == "progress") {
        handleProgress(mesk);
    } else if (name == "waiting") {
        log().logInfo("FWU process waiting");
    } else if (name == "destroyed") {
        handleDestroyed();
    } else {
        log().logError("Received an unknown mesk. Name: " + name);
    }
}

void KDRFirmwareUpdater::handleBluetoothState(const KDRMesk& mesk)
{
    // A message without a state compares unequal to "on" and so counts as off.
    const bool on = argument(mesk, "state") == "on";
    log().logInfo(std::string("Bluetooth turned ") + (on ? "ON" : "OFF"));
    if (!on && running_) {
        log().logInfo("Attempting to shutdown FWU processes");
        // Cleared first, so that a second "off" skips the shutdown and only reaches the listeners.
        running_ = false;
        if (nativeId_) {
            sendToEngine("stop", {{"id", *nativeId_}});
        }
        // Read later by reconnectToy, once the link core is back: with Bluetooth off the robot is
        // not asked to connect again.
        reconnect_ = false;
        cleanUp();
    }
    tellListeners([on](KDRFirmwareMessageReceived& listener) { listener.bluetoothStateChanged(on); });
}

void KDRFirmwareUpdater::handleCreated(const KDRMesk& mesk)
{
    // A repeated "created" in a later stage must not replace the number or start the update again.
    if (stage_ != Stage::creating && stage_ != Stage::endedUncreated) {
        return;
    }
    log().logInfo("FWU process created");
    const auto id = integerArgument(mesk, "id");
    if (!id) {
        log().logError("The engine created an update without a number");
        // Taken before finishWithoutUpdate, which sets the stage to idle. In endedUncreated the
        // job has already ended for its listeners, so they hear nothing more.
        const bool tell = stage_ == Stage::creating;
        finishWithoutUpdate();
        if (tell) {
            tellListeners([](KDRFirmwareMessageReceived& listener) { listener.failedWithReason(0); });
        }
        return;
    }
    nativeId_ = *id;
    // Bluetooth went off before the update had a number. Now that it has one it can be destroyed,
    // and it is never started.
    if (stage_ == Stage::endedUncreated) {
        cleanUp();
        return;
    }
    stage_ = Stage::updating;
    sendToEngine("start", {{"id", *id}});
    // A cancel asked for during creation had no number to go with. It follows the start, and the
    // listeners hear of it when the engine's "cancelled" reaches handleEnd.
    if (cancelWhenCreated_) {
        sendToEngine("cancel", {{"id", *id}});
    }
}

// Each job ends once for its listeners: an end the engine reports after the job has already
// ended (by Bluetooth switched off) is not passed on.
void KDRFirmwareUpdater::handleEnd(const KDRMesk& mesk)
{
    const std::string& name = mesk.name();
    // All three ends have the update destroyed first and then tell the listeners, whose calls run
    // as their own main-queue tasks. Bluetooth goes back to the link core only later, on
    // "destroyed".
    if (stage_ == Stage::updating) {
        if (name == "succeeded") {
            log().logInfo("FWU process completed successfully");
            cleanUp();
            tellListeners([](KDRFirmwareMessageReceived& listener) { listener.success(); });
        } else if (name == "failed") {
            log().logInfo("FWU process failed");
            cleanUp();
            tellListeners([](KDRFirmwareMessageReceived& listener) { listener.failedWithReason(0); });
        } else {
            log().logInfo("FWU process cancelled");
            cleanUp();
            tellListeners([](KDRFirmwareMessageReceived& listener) { listener.cancelled(); });
        }
        return;
    }
    // The engine refused the create: there is no update to destroy.
    if (name == "failed" && (stage_ == Stage::creating || stage_ == Stage::endedUncreated)) {
        log().logInfo("FWU process failed");
        const bool tell = stage_ == Stage::creating;
        finishWithoutUpdate();
        if (tell) {
            tellListeners([](KDRFirmwareMessageReceived& listener) { listener.failedWithReason(0); });
        }
    }
}

void KDRFirmwareUpdater::handleProgress(const KDRMesk& mesk)
{
    if (stage_ != Stage::updating) {
        return;
    }
    // The value is a fraction: 0.5 is logged as 50.00% and handed to the listeners as 0.5. A
    // missing or unreadable value counts as 0.
    const float value = numberArgument<float>(mesk, "value").value_or(0.0F);
    log().logInfo("FWU process progress: " + percentText(value) + "%");
    tellListeners([value](KDRFirmwareMessageReceived& listener) { listener.progressMade(value); });
}

void KDRFirmwareUpdater::handleDestroyed()
{
    if (stage_ != Stage::destroying) {
        return;
    }
    log().logInfo("FWU process destroyed");
    // The link core is restored while the stage is still destroying; idle marks the job as over.
    restoreCoreBridge();
    stage_ = Stage::idle;
    // Last, because this may be the reference that keeps the job alive.
    keptAlive_.reset();
}

void KDRFirmwareUpdater::finishWithoutUpdate()
{
    running_ = false;
    nativeId_.reset();
    restoreCoreBridge();
    stage_ = Stage::idle;
    keptAlive_.reset();
}

void KDRFirmwareUpdater::finishBeforeEngine()
{
    running_ = false;
    // Unlike restoreCoreBridge, this leaves the link core running and only takes the job off its
    // listeners before the robot is connected again.
    KDRCoreBridge::sharedBridge().removeMeskListener(weak_from_this());
    reconnectToy();
    stage_ = Stage::idle;
    keptAlive_.reset();
}

void KDRFirmwareUpdater::restoreCoreBridge()
{
    KDRFirmwareCoreBridge& firmwareBridge = KDRFirmwareCoreBridge::sharedBridge();
    // The start-up in reverse: stop listening to the engine, stop it, then start the link core.
    // The reconnection comes last since it goes through the link core.
    firmwareBridge.removeMeskListener(weak_from_this());
    firmwareBridge.finalFirmwareUpdaterCore();
    log().logInfo("Restoring core bridge");
    KDRCoreBridge::sharedBridge().initBridge();
    reconnectToy();
}

void KDRFirmwareUpdater::reconnectToy()
{
    if (!reconnect_) {
        log().logInfo("Reconnect flag is OFF - not reconnecting");
        return;
    }
    log().logInfo("Reconnect to toy");
    // The classic ball robot is looked for by its type, every other robot by the name the job was
    // made with.
    if (type_ == KDRFirmwareUpdaterTypeClassic) {
        toyBox()->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
    } else {
        toyBox()->connectToyByName(robotName_);
    }
}

void KDRFirmwareUpdater::sendToEngine(const char* name, const KDRMesk::Arguments& arguments)
{
    KDRFirmwareCoreBridge::sharedBridge().sendMesk(KDRMesk(name, KDRMeskType::firmware, arguments));
}
