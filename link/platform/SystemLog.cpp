/*
 * Hands each line to the installed writer, or to standard error when there is none. The mutex
 * stays held while the writer runs, which keeps lines whole but means a writer must not call
 * SystemLog itself.
 */
#include "link/platform/SystemLog.h"

#include <cstdio>
#include <mutex>

namespace kuldar {
namespace {
std::mutex writerMutex;
// Built on first use, so that logging during static initialisation finds a constructed writer.
SystemLog::Writer& currentWriter() {
    static SystemLog::Writer writer;
    return writer;
}
}  // namespace

void SystemLog::write(Level level, std::string_view line) {
    std::lock_guard lock(writerMutex);
    if (const auto& writer = currentWriter()) {
        writer(level, line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

void SystemLog::setWriter(Writer writer) {
    std::lock_guard lock(writerMutex);
    currentWriter() = std::move(writer);
}

}  // namespace kuldar
