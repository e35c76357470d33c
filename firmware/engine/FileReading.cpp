#include "firmware/engine/FileReading.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace firmware_updater {

namespace {

// Opened at its end, so that the position tells the size. A folder opens as a stream too and
// reports a nonsensical size, so it is refused like a missing file.
std::ifstream openAtEnd(const std::string& path, std::ios::openmode mode, std::streamoff& size)
{
    std::error_code error;
    std::ifstream stream;
    if (!std::filesystem::is_directory(path, error)) {
        stream.open(path, mode | std::ios::ate);
    }
    size = stream.is_open() ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0) {
        throw std::invalid_argument("File does not exist at path");
    }
    stream.seekg(0);
    return stream;
}

}  // namespace

Bytes readFileBytes(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
    std::streamoff size = 0;
    std::ifstream stream = openAtEnd(path, std::ios::binary, size);
    // A short read leaves the rest zero.
    Bytes bytes(static_cast<std::size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

std::string readFileText(const std::string& path)
{
    std::streamoff size = 0;
    std::ifstream stream = openAtEnd(path, std::ios::in, size);
    // A short read leaves the rest blank.
    std::string text(static_cast<std::size_t>(size), ' ');
    stream.read(text.data(), size);
    return text;
}

}  // namespace firmware_updater
