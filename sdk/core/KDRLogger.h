#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class KDRMesk;

// Named loggers of the toy layer behind one process-wide switch. Lines read
// "(<name>) <level> >> <message>" and go to the system log only while logging is on.
// Switching also tells the link core to switch its own log sink, through the Mesk sender below.
// Every member may be called from any thread.
class KDRLogger {
public:
    enum Level : unsigned { Info = 0, Warning = 1, Error = 2 };

    // Hands a Mesk message to the link core's bridge (the null object, no reply wanted).
    // The toy layer's core bridge installs it; until then the switch reaches only this layer.
    using MeskSender = std::function<void(const KDRMesk&)>;
    static void setMeskSender(MeskSender sender);

    // The registered logger of that name, created on first use; none stands for "KDRLogger".
    // The same name always gives the same object, which lives for the whole process.
    static KDRLogger& loggerWithName(const std::optional<std::string>& name);
    static KDRLogger& logger();

    // Sets the switch, then sends "setlogs" to the link core, even when the switch is unchanged.
    static void enableLogging(bool enabled);

    // A logger outside the registry.
    explicit KDRLogger(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void logInfo(std::string_view message) const;
    void logWarning(std::string_view message) const;
    void logError(std::string_view message) const;
    // Levels other than the three above write nothing.
    void log(std::string_view message, unsigned level) const;
    void log(std::string_view message, std::string_view prefix) const;

private:
    std::string name_;
};
