/*
 * Runs one firmware update job for one robot. A job is made from a name, which decides the
 * engine's updater type, or from a name and a MAC address. Starting it checks the files, then asks
 * the toy box to put the robot away, since the engine needs Bluetooth to itself. From there stage_
 * and running_ together decide what start(), cancel() and cleanUp() may do, and nativeId_ is the
 * engine's number for the update once it has one.
 */
#include "firmware/toy/KDRFirmwareUpdater.h"

#include "link/platform/MainQueue.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMeskNames.h"
#include "sdk/toybox/KDRToyBox.h"
#include "sdk/toybox/KDRToyFilter.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRFirmwareUpdater");
}

bool isAbsent(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

struct TypeByPrefix {
    std::string_view prefix;
    KDRFirmwareUpdaterType type;
};

// Compared with the whole part of the name before the hyphen, so the order of the entries does not
// matter.
constexpr std::array<TypeByPrefix, 10> typesByPrefix{{
    {"VT", KDRFirmwareUpdaterTypeVtr},
    {"JW", KDRFirmwareUpdaterTypeJW},
    {"K4", KDRFirmwareUpdaterTypeK4},
    {"P7", KDRFirmwareUpdaterTypeP7},
    {"ZU", KDRFirmwareUpdaterTypeZuno},
    {"Kuldar", KDRFirmwareUpdaterTypeClassic},
    {"KS", KDRFirmwareUpdaterTypeKest},
    {"PT", KDRFirmwareUpdaterTypePulsetaps},
    {"NX", KDRFirmwareUpdaterTypeQVX},
    {"LR", KDRFirmwareUpdaterTypeLirk},
}};

// The engine's words, by type number.
constexpr std::array<const char*, 11> typeWords{
    "v1robot", "vtr", "vd1", "vd1", "vd1", "zuno", "classic", "kest", "pulsetaps", "qvx", "lirk",
};

// Main queue only, like the jobs.
std::weak_ptr<KDRToyBox>& chosenToyBox()
{
    // Held weakly: choosing a toy box does not keep it alive, and once it is gone toyBox() falls
    // back to the shared instance.
    static std::weak_ptr<KDRToyBox> box;
    return box;
}

}  // namespace

KDRFirmwareUpdater::KDRFirmwareUpdater(std::string robotName, std::optional<std::string> macAddress,
                                       KDRFirmwareUpdaterType type)
    : robotName_(std::move(robotName)), macAddress_(std::move(macAddress)), type_(type)
{
}

std::shared_ptr<KDRFirmwareUpdater> KDRFirmwareUpdater::initWithRobotName(const std::optional<std::string>& name)
{
    if (isAbsent(name)) {
        log().logError("No robot name");
        return nullptr;
    }
    log().logInfo("Initializing with toy name " + *name);
    return std::shared_ptr<KDRFirmwareUpdater>(
        new KDRFirmwareUpdater(*name, std::nullopt, firmwareUpdaterTypeFromName(*name)));
}

// With a MAC address the type is always the classic one, whatever the name begins with.
std::shared_ptr<KDRFirmwareUpdater> KDRFirmwareUpdater::initWithRobotName(const std::optional<std::string>& name,
                                                                          const std::optional<std::string>& macAddress)
{
    if (isAbsent(name)) {
        log().logError("No robot name");
        return nullptr;
    }
    if (isAbsent(macAddress)) {
        log().logError("No mac address");
        return nullptr;
    }
    log().logInfo("Initializing with toy name " + *name + " and mac address " + *macAddress);
    return std::shared_ptr<KDRFirmwareUpdater>(new KDRFirmwareUpdater(*name, macAddress, KDRFirmwareUpdaterTypeClassic));
}

void KDRFirmwareUpdater::installFactory()
{
    KDRFirmwareUpdaterFactory::install(
        [](void* nativeToy, const std::string& name, const std::optional<std::string>& macAddress) {
            // A MAC address that is present but empty still picks the two-argument form, which
            // refuses it, so the factory then returns null.
            auto job = macAddress ? initWithRobotName(name, macAddress) : initWithRobotName(name);
            if (job) {
                job->setNativeToy(nativeToy);
            }
            return job;
        });
}

void KDRFirmwareUpdater::useToyBox(std::weak_ptr<KDRToyBox> toyBox)
{
    chosenToyBox() = std::move(toyBox);
}

std::shared_ptr<KDRToyBox> KDRFirmwareUpdater::toyBox()
{
    if (auto chosen = chosenToyBox().lock()) {
        return chosen;
    }
    return KDRToyBox::sharedInstance().shared_from_this();
}

KDRFirmwareUpdaterType KDRFirmwareUpdater::firmwareUpdaterTypeFromName(const std::string& name)
{
    // "JW-12AB" gives "JW". Without a hyphen find() returns npos and the whole name is compared.
    // Case counts, and a prefix not in the table, such as "TX", falls through to the V1 type.
    const std::string_view prefix = std::string_view(name).substr(0, name.find('-'));
    for (const auto& [known, type] : typesByPrefix) {
        if (prefix == known) {
            return type;
        }
    }
    return KDRFirmwareUpdaterTypeV1Robot;
}

std::optional<std::string> KDRFirmwareUpdater::meskValueForFirmwareUpdaterType(uint32_t type)
{
    // The table holds 11 words, so types 0 to 10 have one and 11 has none. A new type needs its
    // word at the index equal to its number.
    if (type >= typeWords.size()) {
        return std::nullopt;
    }
    return typeWords[type];
}

void KDRFirmwareUpdater::start()
{
    // A job cancelled while its robot was being put away still waits for the robot to go: it
    // may start again meanwhile.
    const bool resumable = stage_ == Stage::idle || (stage_ == Stage::puttingToyAway && !running_);
    // running_ alone is not enough: cleanUp() clears it while the engine may still be creating or
    // destroying the old update, and a second one must not start in that time.
    if (running_ || !resumable) {
        log().logWarning("Already running");
        return;
    }
    const KDRMesk::Arguments files = getValidFilesAsArgs();
    // Missing files are only logged here, while unusable message texts below are also reported to
    // the listeners as a failure.
    if (files.empty()) {
        log().logError("Invalid or missing files present; cannot start");
        return;
    }
    if (!messageTextsUsable(files)) {
        tellListeners([](KDRFirmwareMessageReceived& listener) { listener.failedWithReason(0); });
        return;
    }
    log().logInfo("Starting");
    running_ = true;
    reconnect_ = true;
    cancelWhenCreated_ = false;
    nativeId_.reset();
    stage_ = Stage::puttingToyAway;
    // The job holds itself, so it survives even if its owner lets go during the update. This is a
    // cycle, and the job cannot be freed until keptAlive_ is reset.
    keptAlive_ = shared_from_this();
    log().logInfo("Disconnect toy");
    KDRCoreBridge::sharedBridge().addMeskListener(shared_from_this());
    // Comes last, so that the state and the listener are in place however soon the robot is gone.
    toyBox()->putAwayToyWithName(robotName_);
}

void KDRFirmwareUpdater::cancel()
{
    if (!running_) {
        log().logWarning("Not running");
        return;
    }
    // Keeps the job alive to the end of this method, even if something called from here drops the
    // last other reference. The job must be owned by a shared_ptr, or shared_from_this() throws.
    const auto self = shared_from_this();
    log().logInfo("Cancelling");
    switch (stage_) {
    case Stage::puttingToyAway:
        // The engine has not started: there is nothing to cancel in it. The robot is connected
        // again once it has gone; connecting it while it is still going would race its
        // disconnection.
        running_ = false;
        // stage_ stays at puttingToyAway with running_ now false, the very pair that start()
        // accepts as resumable.
        tellListeners([](KDRFirmwareMessageReceived& listener) { listener.cancelled(); });
        break;
    case Stage::creating:
        // The engine has not numbered the update yet, so a cancel message could not name it; the
        // wish is kept until it can.
        cancelWhenCreated_ = true;
        break;
    case Stage::updating:
        // Reads nativeId_ unchecked: the updating stage must not be entered before the id is set.
        sendToEngine("cancel", {{"id", *nativeId_}});
        break;
    default:
        break;
    }
}

void KDRFirmwareUpdater::cleanUp()
{
    const auto self = shared_from_this();
    log().logInfo("Cleaning up FWU process");
    // An update with a number is destroyed at once, and the number is forgotten so that a second
    // cleanUp() does not send destroy again. Before the engine is creating anything there is
    // nothing to destroy, and only running_ is cleared.
    if (nativeId_) {
        sendToEngine("destroy", {{"id", *nativeId_}});
        nativeId_.reset();
        stage_ = Stage::destroying;
    } else if (stage_ == Stage::creating) {
        // The update is destroyed as soon as the engine has numbered it.
        stage_ = Stage::endedUncreated;
    }
    running_ = false;
}

void KDRFirmwareUpdater::addMessageListener(const std::shared_ptr<KDRFirmwareMessageReceived>& listener)
{
    messageListeners_.add(listener);
}

void KDRFirmwareUpdater::removeMessageListener(const std::weak_ptr<KDRFirmwareMessageReceived>& listener)
{
    messageListeners_.remove(listener);
}

// Each listener gets its own task with its own copy of the call, run after this method has
// returned. The call must therefore not capture locals by reference. Listeners are held weakly,
// and one that is gone by then is skipped.
void KDRFirmwareUpdater::tellListeners(std::function<void(KDRFirmwareMessageReceived&)> call) const
{
    messageListeners_.forEach([&](const std::shared_ptr<KDRFirmwareMessageReceived>& listener) {
        kuldar::MainQueue::shared().post([weakListener = std::weak_ptr<KDRFirmwareMessageReceived>(listener), call] {
            if (const auto alive = weakListener.lock()) {
                call(*alive);
            }
        });
    });
}
