#pragma once

// The kinds of robot the message handler can update: the eight type words of the create
// message, and the types installed at run time.
//
// A type whose strategy is not built refuses its creates. Installing replaces a type by its
// word or adds a new one, for every message handler created afterwards (at the next fwu_init):
// tests run strategies of their own this way, under a word of their own or a robot's word.
#include "firmware/front/UpdaterType.h"

#include <optional>
#include <string_view>
#include <vector>

namespace firmware_updater {

class UpdaterTypes {
public:
    // The built-in types, each replaced by an installed type of the same word, then the other
    // installed types.
    static std::vector<UpdaterType> all();
    static std::optional<UpdaterType> find(std::string_view word);

    static void install(UpdaterType type);
    // Drops the installed type of this word; a built-in one of the word comes back.
    static void uninstall(std::string_view word);
};

}  // namespace firmware_updater
