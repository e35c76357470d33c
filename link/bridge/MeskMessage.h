#pragma once

// One Mesk message as the core's parser reads it.
#include "link/bridge/MeskArguments.h"

#include <string>

namespace kuldar {

struct MeskMessage {
    char type = '\0';
    // The text from the type character to the end of the name: blanks between the colon and
    // the name stay in it, so such a message matches no route.
    std::string routingKey;
    std::string name;
    MeskArguments arguments;
};

}  // namespace kuldar
