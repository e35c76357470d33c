/*
 * Turns the host's commands into calls on numbered updaters, and the updaters' events into
 * messages back to the host. The constructor fills a command table and two factory tables, one for
 * images sent as base64 and one for file paths. A create picks a factory by its type word, which
 * reads the request, builds the strategy and wraps it in an updater. Later commands find that
 * updater by number in updaters_, while reports find the number by the updater's address. started_
 * bars a second run, and pendingReports_ lets the destructor withdraw success reports still
 * queued.
 */
#include "firmware/front/FirmwareMeskHandler.h"

#include "firmware/engine/FileReading.h"
#include "firmware/front/UpdaterTypes.h"
#include "firmware/fwu.h"
#include "link/util/Base64.h"
#include "link/util/Log.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <sstream>
#include <utility>

namespace firmware_updater {

namespace {

// Numbers count up from 0, so -1 cannot be mistaken for a registered updater.
constexpr int32_t unregistered = -1;
// These match the defaults in StrategyRequest, so a type that does not read the two arguments
// hands its builder the same numbers as one whose create left them out.
constexpr int defaultThrottle = 1;
constexpr int defaultDelay = 10;

std::string number(int32_t value)
{
    return std::to_string(value);
}

// As "%f" writes a float: six decimals.
std::string fraction(float value)
{
    // The longest finite float takes 47 characters here (a sign, 39 digits, the point and six
    // decimals), so 64 leave room for the closing null. A progress of 0.5 becomes "0.500000".
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The text is either the image itself or the path to it. Whatever the two readers raise passes up
// to the catch in createUpdater.
Bytes readImage(const std::string& text, bool base64)
{
    return base64 ? kuldar::base64Decode(text) : readFileBytes(text);
}

}  // namespace

template <typename T>
FWUStatus FirmwareMeskHandler::readArgument(const Mesk& mesk, std::string_view key, T& value)
{
    std::string text;
    const FWUStatus read = mesk.getValue(key, text);
    if (read != status::ok) {
        return read;
    }
    std::istringstream stream(text);
    T converted{};
    stream >> converted;
    // fail() has to be asked before peek(), which can set the fail bit itself once the text is
    // used up. "12" converts and leaves nothing; "12x" gives 12 but leaves the x; "2" read as a
    // bool, or a number too large for an int, fails in the conversion.
    if (stream.fail() || stream.peek() != std::istringstream::traits_type::eof()) {
        return status::argumentNotConvertible;
    }
    // Written only after a full conversion, so on failure the caller's value stays as it was.
    value = converted;
    return status::ok;
}

// The template's body is in this file, so code elsewhere can link only against the instantiations
// named here; another T needs a line of its own.
template FWUStatus FirmwareMeskHandler::readArgument<bool>(const Mesk&, std::string_view, bool&);
template FWUStatus FirmwareMeskHandler::readArgument<int>(const Mesk&, std::string_view, int&);

FirmwareMeskHandler::FirmwareMeskHandler()
{
    using Command = FWUStatus (FirmwareMeskHandler::*)(const std::shared_ptr<Mesk>&);
    // The commands and the factories hold this handler's address, so a copy handed out by
    // commands() must not be called once the handler is gone.
    const auto command = [this](std::string name, Command member) {
        commands_.push_back({Mesk::Type::f, std::move(name),
                             [this, member](std::shared_ptr<Mesk> mesk) { return (this->*member)(mesk); }});
    };
    command("create", &FirmwareMeskHandler::handleCreate);
    command("destroy", &FirmwareMeskHandler::handleDestroy);
    command("start", &FirmwareMeskHandler::handleStart);
    command("stop", &FirmwareMeskHandler::handleStop);
    command("reset", &FirmwareMeskHandler::handleReset);
    command("interrupt", &FirmwareMeskHandler::handleInterrupt);
    command("messagepump", &FirmwareMeskHandler::handleMessagePump);
    command("cancel", &FirmwareMeskHandler::handleCancel);

    // all() returns a temporary list, so each factory captures its own copy of the type.
    for (const UpdaterType& type : UpdaterTypes::all()) {
        stringFactories_[type.word] = [this, type](const Mesk& mesk, std::unique_ptr<Updater>& out) {
            return createUpdater(type, ImageForm::base64, mesk, out);
        };
        pathFactories_[type.word] = [this, type](const Mesk& mesk, std::unique_ptr<Updater>& out) {
            return createUpdater(type, ImageForm::path, mesk, out);
        };
    }
}

FirmwareMeskHandler::~FirmwareMeskHandler()
{
    for (const auto& pending : pendingReports_) {
        SharedMessageQueue::shared().remove(pending.lock());
    }
    // Out of the registry and unsubscribed before they go: nothing their destruction sets off
    // is reported.
    std::map<int32_t, std::unique_ptr<Updater>> updaters = std::move(updaters_);
    // A moved-from map need not be empty; clearing it makes sure that lookups find nothing from
    // here on.
    updaters_.clear();
    // All are unsubscribed before the first is destroyed, which happens when the local map goes
    // out of scope.
    for (auto& [id, updater] : updaters) {
        unsubscribeFrom(*updater);
    }
}

// ---- Create ----

FWUStatus FirmwareMeskHandler::handleCreate(const std::shared_ptr<Mesk>& mesk)
{
    bool base64 = false;
    // "1" selects base64. A missing key, "0" or a word such as "true", which does not convert,
    // selects file paths without refusing the create.
    if (readArgument(*mesk, "base64data", base64) != status::ok) {
        base64 = false;
    }
    std::string word;
    const FWUStatus read = mesk->getValue("type", word);
    if (read != status::ok) {
        return refuseCreate(read);
    }
    const auto& factories = base64 ? stringFactories_ : pathFactories_;
    const auto factory = factories.find(word);
    if (factory == factories.end()) {
        Log_infoF("FWU No updater for the type: %s", word.c_str());
        return refuseCreate(status::refused);
    }
    std::unique_ptr<Updater> updater;
    const FWUStatus created = factory->second(*mesk, updater);
    // A factory that returns ok but leaves the pointer empty counts as refused, so no empty
    // pointer enters the registry.
    if (created != status::ok || !updater) {
        return refuseCreate(created != status::ok ? created : status::refused);
    }
    // The number is taken only once the updater exists, so a refused create uses none: success,
    // refusal, success answers 0, -1, 1. Registration comes before "created" is sent, so a command
    // the host sends in reply finds the updater.
    const auto id = static_cast<int32_t>(nextId_++);
    subscribeTo(*updater);
    updaters_[id] = std::move(updater);
    fwu_sendMesk(Mesk(Mesk::Type::f, "created", {{"id", {number(id)}}}));
    return status::ok;
}

// The host waits for an answer to every create.
FWUStatus FirmwareMeskHandler::refuseCreate(FWUStatus code)
{
    fwu_sendMesk(Mesk(Mesk::Type::f, "failed", {{"id", {number(unregistered)}}}));
    return code;
}

FWUStatus FirmwareMeskHandler::createUpdater(const UpdaterType& type, ImageForm form, const Mesk& mesk,
                                             std::unique_ptr<Updater>& out) const
{
    // Image readers and strategy builders may report bad input by raising. Turning that into a
    // code here lets handleCreate go on to send its "failed" answer.
    try {
        StrategyRequest request;
        const FWUStatus read = readRequest(type, form, mesk, request);
        if (read != status::ok) {
            return read;
        }
        // Calling an empty std::function would raise std::bad_function_call; testing for it first
        // lets the log name the type.
        if (!type.build) {
            Log_infoF("FWU No strategy is built for the type: %s", type.word.c_str());
            return status::refused;
        }
        std::unique_ptr<Strategy> strategy = type.build(request);
        if (!strategy) {
            return status::refused;
        }
        out = std::make_unique<Updater>(std::move(strategy));
        return status::ok;
    } catch (const std::exception& error) {
        Log_infoF("FWU Could not create the updater: %s", error.what());
    } catch (...) {
        Log_info("FWU Could not create the updater");
    }
    return status::refused;
}

// Raises std::invalid_argument for an image path that names no readable file.
FWUStatus FirmwareMeskHandler::readRequest(const UpdaterType& type, ImageForm form, const Mesk& mesk,
                                           StrategyRequest& request) const
{
    const bool base64 = form == ImageForm::base64;
    if (base64 && !type.base64Announcement.empty()) {
        Log_info(type.base64Announcement.c_str());
    }
    // The list carries no names, so position alone tells the images apart: for "lirk" with paths,
    // images[0] comes from nordicbinpath and images[1] from nordicmetadatapath.
    for (const std::string& key : base64 ? type.stringImageKeys : type.pathImageKeys) {
        // A fresh string for each key, so a key the create leaves out cannot pick up the text of
        // the one before.
        std::string text;
        (void)mesk.getValue(key, text);
        request.images.push_back(readImage(text, base64));
    }
    const FWUStatus identity = mesk.getValue(type.identityKey, request.identity);
    if (identity != status::ok) {
        return identity;
    }
    // With a minimum of 3 the name "ab" is refused; the classic type's minimum of 1 turns away
    // only an empty address.
    if (request.identity.size() < type.shortestIdentity) {
        Log_errorF("FWU Cannot update a robot with the %s \"%s\"", type.identityKey.c_str(), request.identity.c_str());
        return status::refused;
    }
    (void)mesk.getValue("ds", request.discoveryString);
    if (type.readsThrottleAndDelay) {
        if (readArgument(mesk, "throttle", request.throttle) != status::ok) {
            request.throttle = defaultThrottle;
        }
        if (readArgument(mesk, "delay", request.delay) != status::ok) {
            request.delay = defaultDelay;
        }
    }
    return status::ok;
}

// ---- Commands by number ----

FWUStatus FirmwareMeskHandler::withUpdater(const Mesk& mesk, const std::function<FWUStatus(int32_t, Updater&)>& action)
{
    int id = 0;
    const FWUStatus read = readArgument(mesk, "id", id);
    if (read != status::ok) {
        return read;
    }
    // Looked up anew for each command, so the number of a destroyed updater ends in refused and
    // not in a stale pointer.
    Updater* updater = getUpdater(id);
    return updater != nullptr ? action(id, *updater) : status::refused;
}

FWUStatus FirmwareMeskHandler::handleDestroy(const std::shared_ptr<Mesk>& mesk)
{
    int id = 0;
    const FWUStatus read = readArgument(*mesk, "id", id);
    if (read != status::ok) {
        return read;
    }
    const auto entry = updaters_.find(id);
    if (entry == updaters_.end()) {
        Log_errorF("Could not find updater with id %d!", id);
        return status::refused;
    }
    // The updater is unsubscribed and out of the registry before reset() destroys it, so its end
    // sends no reports, and "destroyed" leaves only after it is gone. A success still queued
    // reaches the host after "destroyed".
    std::unique_ptr<Updater> updater = std::move(entry->second);
    unsubscribeFrom(*updater);
    updaters_.erase(entry);
    started_.erase(id);
    updater.reset();
    fwu_sendMesk(Mesk(Mesk::Type::f, "destroyed", {{"id", {number(id)}}}));
    return status::ok;
}

// An ended update has no steps left; starting it again would report success for nothing.
FWUStatus FirmwareMeskHandler::handleStart(const std::shared_ptr<Mesk>& mesk)
{
    return withUpdater(*mesk, [this](int32_t id, Updater& updater) {
        // A second start during the run passes this test and is answered by Updater::start()
        // itself. The mark outlasts success, failure, stop and cancel; only a destroy lifts it, so
        // another run needs a new create.
        if (started_.contains(id) && !updater.isRunning()) {
            Log_info("Cannot start updater, it has already run!");
            return status::alreadyRunning;
        }
        started_.insert(id);
        return updater.start();
    });
}

// The host gets no report of a stop, and the updater stays registered until it is destroyed.
FWUStatus FirmwareMeskHandler::handleStop(const std::shared_ptr<Mesk>& mesk)
{
    return withUpdater(*mesk, [](int32_t, Updater& updater) { return updater.stop(); });
}

FWUStatus FirmwareMeskHandler::handleReset(const std::shared_ptr<Mesk>& mesk)
{
    return withUpdater(*mesk, [](int32_t, Updater& updater) { return updater.reset(); });
}

FWUStatus FirmwareMeskHandler::handleInterrupt(const std::shared_ptr<Mesk>& mesk)
{
    return withUpdater(*mesk, [](int32_t, Updater& updater) { return updater.interrupt(); });
}

// Unlike a stop, this takes effect later: the return code only says whether the request was
// accepted, and the outcome arrives as a report when the current step ends.
FWUStatus FirmwareMeskHandler::handleCancel(const std::shared_ptr<Mesk>& mesk)
{
    return withUpdater(*mesk, [](int32_t, Updater& updater) { return updater.cancel(); });
}

// Queued "succeeded" reports leave through here, so a host that stops pumping does not hear of a
// success.
FWUStatus FirmwareMeskHandler::handleMessagePump(const std::shared_ptr<Mesk>&)
{
    SharedMessageQueue::shared().process();
    return status::ok;
}

// ---- Registry ----

Updater* FirmwareMeskHandler::getUpdater(int32_t id) const
{
    const auto entry = updaters_.find(id);
    return entry != updaters_.end() ? entry->second.get() : nullptr;
}

// An event hands over the updater but not its number, so the registry is searched for the same
// address.
int32_t FirmwareMeskHandler::getIdForUpdater(const Updater& updater) const
{
    for (const auto& [id, registered] : updaters_) {
        if (registered.get() == &updater) {
            return id;
        }
    }
    return unregistered;
}

// ---- Reports ----

void FirmwareMeskHandler::subscribeTo(Updater& updater)
{
    // This list and the one in unsubscribeFrom have to match: an event missing there would go on
    // calling the handler while the updater is being destroyed.
    updater.succeeded.subscribe(this, &FirmwareMeskHandler::handleUpdaterSucceeded);
    updater.failed.subscribe(this, &FirmwareMeskHandler::handleUpdaterFailed);
    updater.progressUpdated.subscribe(this, &FirmwareMeskHandler::handleUpdaterProgressUpdated);
    updater.waiting.subscribe(this, &FirmwareMeskHandler::handleUpdaterWaiting);
    updater.cancelled.subscribe(this, &FirmwareMeskHandler::handleUpdaterCancelled);
}

void FirmwareMeskHandler::unsubscribeFrom(Updater& updater)
{
    updater.succeeded.unsubscribe(this, &FirmwareMeskHandler::handleUpdaterSucceeded);
    updater.failed.unsubscribe(this, &FirmwareMeskHandler::handleUpdaterFailed);
    updater.progressUpdated.unsubscribe(this, &FirmwareMeskHandler::handleUpdaterProgressUpdated);
    updater.waiting.unsubscribe(this, &FirmwareMeskHandler::handleUpdaterWaiting);
    updater.cancelled.unsubscribe(this, &FirmwareMeskHandler::handleUpdaterCancelled);
}

void FirmwareMeskHandler::report(const std::string& name, const Updater& updater, Mesk::ArgumentMap arguments)
{
    arguments.set("id", {number(getIdForUpdater(updater))});
    fwu_sendMesk(Mesk(Mesk::Type::f, name, std::move(arguments)));
}

// The message is made now, so the task needs neither the updater nor the handler: a "destroy"
// before the pump is safe, and the report still names the number the update had.
void FirmwareMeskHandler::handleUpdaterSucceeded(Updater& updater, const EventArgs&)
{
    const Mesk message(Mesk::Type::f, "succeeded", {{"id", {number(getIdForUpdater(updater))}}});
    // Drops the entries whose task no longer exists, so the list does not grow with each success
    // over the handler's life.
    std::erase_if(pendingReports_, [](const auto& task) { return task.expired(); });
    pendingReports_.push_back(
        SharedMessageQueue::shared().add([message] { fwu_sendMesk(message); }, std::chrono::seconds(0)));
}

void FirmwareMeskHandler::handleUpdaterFailed(Updater& updater, const Updater::FailedEventArgs& args)
{
    report("failed", updater, {{"errorcode", {number(args.errorCode)}}});
}

void FirmwareMeskHandler::handleUpdaterProgressUpdated(Updater& updater, const Updater::ProgressUpdatedEventArgs& args)
{
    report("progress", updater, {{"value", {fraction(args.progress)}}});
}

void FirmwareMeskHandler::handleUpdaterWaiting(Updater& updater, const EventArgs&)
{
    report("waiting", updater);
}

void FirmwareMeskHandler::handleUpdaterCancelled(Updater& updater, const EventArgs&)
{
    report("cancelled", updater);
}

}  // namespace firmware_updater
