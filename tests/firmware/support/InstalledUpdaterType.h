#pragma once

// Strategies of a test's own in the engine: a type installed for as long as the guard lives,
// taken by the next fwu_init. Under a word of its own, or under a robot's word to stand in for a
// strategy not built yet.
#include "firmware/front/UpdaterTypes.h"

#include <string>
#include <utility>

namespace firmware_updater::test {

// Installs a type for as long as it lives; the next fwu_init takes it.
class InstalledUpdaterType {
public:
    explicit InstalledUpdaterType(UpdaterType type) : word_(type.word) { UpdaterTypes::install(std::move(type)); }
    ~InstalledUpdaterType() { UpdaterTypes::uninstall(word_); }
    InstalledUpdaterType(const InstalledUpdaterType&) = delete;
    InstalledUpdaterType& operator=(const InstalledUpdaterType&) = delete;

private:
    std::string word_;
};

// A built-in type with the builder replaced.
inline UpdaterType builtInWith(const std::string& word, StrategyBuilder build)
{
    UpdaterType type = UpdaterTypes::find(word).value();
    type.build = std::move(build);
    return type;
}

}  // namespace firmware_updater::test
