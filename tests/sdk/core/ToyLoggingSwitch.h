#pragma once

#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMesk.h"

#include <mutex>
#include <string>
#include <vector>

// Turns the toy layer's logging on (or off) for one test, keeps the Mesk texts that the switch
// hands to the core, and leaves logging off with no sender afterwards.
class ToyLoggingSwitch {
public:
    explicit ToyLoggingSwitch(bool enabled = true)
    {
        KDRLogger::setMeskSender([this](const KDRMesk& mesk) {
            std::lock_guard lock(mutex_);
            sent_.push_back(mesk.string());
        });
        KDRLogger::enableLogging(enabled);
    }
    ~ToyLoggingSwitch()
    {
        KDRLogger::setMeskSender({});
        KDRLogger::enableLogging(false);
    }
    ToyLoggingSwitch(const ToyLoggingSwitch&) = delete;
    ToyLoggingSwitch& operator=(const ToyLoggingSwitch&) = delete;

    std::vector<std::string> sent() const
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
};
