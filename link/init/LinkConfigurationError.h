#pragma once

#include <stdexcept>
#include <string>

namespace kuldar {

// A link configuration that cannot be read or is malformed. The message names the line and what
// is wrong with it, never the value: the values are secrets.
class LinkConfigurationError : public std::runtime_error {
public:
    explicit LinkConfigurationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kuldar
