/*
 * Holds the registry of named loggers, the on/off switch and the sender that carries the switch to
 * the link core. Log calls read only the atomic switch, so writing a line never takes the mutex;
 * the mutex guards the registry and the sender. The level overloads turn a number into a word and
 * pass it on to the prefix overload, which builds and writes the line.
 */
#include "sdk/core/KDRLogger.h"

#include "link/platform/SystemLog.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskNames.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr const char* defaultName = "KDRLogger";

std::atomic<bool> loggingEnabled{false};

// Requests for loggers come from the main thread and from the link core's reporting thread.
// Neither the registry nor the sender is ever destroyed, so a logger stays valid for code that
// runs during process exit.
std::mutex& stateMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<std::string, std::unique_ptr<KDRLogger>>& registry()
{
    static auto* loggers = new std::map<std::string, std::unique_ptr<KDRLogger>>;
    return *loggers;
}

KDRLogger::MeskSender& meskSender()
{
    static auto* sender = new KDRLogger::MeskSender;
    return *sender;
}

// Null marks a level without a word; log then writes nothing.
const char* levelWord(unsigned level)
{
    switch (level) {
    case KDRLogger::Info: return "INFO";
    case KDRLogger::Warning: return "WARNING";
    case KDRLogger::Error: return "ERROR";
    default: return nullptr;
    }
}

}  // namespace

void KDRLogger::setMeskSender(MeskSender sender)
{
    std::lock_guard lock(stateMutex());
    meskSender() = std::move(sender);
}

KDRLogger& KDRLogger::loggerWithName(const std::optional<std::string>& name)
{
    const std::string& key = name ? *name : std::string(defaultName);
    std::lock_guard lock(stateMutex());
    // The lookup inserts an empty pointer for a new name, which is filled before the lock is
    // released. Entries are not erased or replaced afterwards, so the returned reference stays
    // good.
    auto& slot = registry()[key];
    if (!slot) {
        slot = std::make_unique<KDRLogger>(key);
    }
    return *slot;
}

KDRLogger& KDRLogger::logger()
{
    return loggerWithName(defaultName);
}

void KDRLogger::enableLogging(bool enabled)
{
    loggingEnabled = enabled;
    // The sender runs on a copy, outside the lock: the mutex is not recursive, and a sender that
    // asks for a logger would otherwise block on it.
    MeskSender sender;
    {
        std::lock_guard lock(stateMutex());
        sender = meskSender();
    }
    if (sender) {
        const char* key = enabled ? KDRMeskKey::enable : KDRMeskKey::disable;
        // Switching on sends "b:setlogs(enable=1;)", switching off "b:setlogs(disable=1;)".
        sender(KDRMesk(KDRMeskName::setlogs, KDRMeskType::bridge, KDRMesk::Arguments{{key, 1}}));
    }
}

void KDRLogger::logInfo(std::string_view message) const
{
    log(message, Info);
}

void KDRLogger::logWarning(std::string_view message) const
{
    log(message, Warning);
}

void KDRLogger::logError(std::string_view message) const
{
    log(message, Error);
}

void KDRLogger::log(std::string_view message, unsigned level) const
{
    if (const char* word = levelWord(level)) {
        log(message, std::string_view(word));
    }
}

void KDRLogger::log(std::string_view message, std::string_view prefix) const
{
    if (!loggingEnabled) {
        return;
    }
    std::string line = "(" + name_ + ") ";
    line.append(prefix).append(" >> ").append(message);
    // Only the exact prefix "ERROR" gets the system log's error level; "WARNING" and custom
    // prefixes go out as Info.
    const auto level = prefix == "ERROR" ? kuldar::SystemLog::Level::Error
                                         : kuldar::SystemLog::Level::Info;
    kuldar::SystemLog::write(level, line);
}
