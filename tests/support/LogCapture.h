/*
 * Routes the system log into two lists, one for errors and one for everything else, from
 * construction until destruction. A mutex guards both lists, and readers get copies.
 */
#pragma once

#include "link/platform/SystemLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace kuldar::test {

// Collects the system log's lines for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        // The writer holds a pointer to this object, which is why copying is deleted and the
        // destructor installs an empty writer.
        SystemLog::setWriter([this](SystemLog::Level level, std::string_view line) {
            std::lock_guard lock(mutex_);
            (level == SystemLog::Level::Error ? errors_ : infos_).emplace_back(line);
        });
    }
    ~LogCapture() { SystemLog::setWriter({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> infos() const { std::lock_guard lock(mutex_); return infos_; }
    std::vector<std::string> errors() const { std::lock_guard lock(mutex_); return errors_; }
    bool containsInfo(const std::string& needle) const {
        // Searches a copy: infos() takes the lock itself, and the mutex is not recursive.
        for (const auto& line : infos()) if (line.find(needle) != std::string::npos) return true;
        return false;
    }
    void clear() { std::lock_guard lock(mutex_); infos_.clear(); errors_.clear(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> infos_;
    std::vector<std::string> errors_;
};

}  // namespace kuldar::test
