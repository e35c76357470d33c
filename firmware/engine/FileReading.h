#pragma once

// Reading firmware images from files.
#include "firmware/engine/ByteHelpers.h"

#include <string>

namespace firmware_updater {

// The file's whole content. An empty path gives no bytes without touching the file system; a
// path that cannot be read as a file raises std::invalid_argument "File does not exist at path"
// (the path is left out of the message).
Bytes readFileBytes(const std::string& path);

// The same as text, exactly as long as the file.
std::string readFileText(const std::string& path);

}  // namespace firmware_updater
