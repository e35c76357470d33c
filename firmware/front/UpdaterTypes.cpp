/*
 * Supplies the table of robot types from which the message handler makes its factories. The
 * built-in entries are made afresh for each call, and types installed at run time are laid over
 * them by word, replacing an entry or joining the end. The installed ones sit in one process-wide
 * registry behind a mutex. Callers receive copies, so a later install or uninstall does not change
 * a list already handed out.
 */
#include "firmware/front/UpdaterTypes.h"

#include "firmware/strategies/ClassicStrategy.h"
#include "firmware/strategies/KestStrategy.h"
#include "firmware/strategies/LirkStrategy.h"
#include "firmware/strategies/PulsetapsStrategy.h"
#include "firmware/strategies/QVXStrategy.h"
#include "firmware/strategies/V1Strategy.h"
#include "firmware/strategies/VD1Strategy.h"
#include "firmware/strategies/ZunoStrategy.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

namespace firmware_updater {

namespace {

using Keys = std::vector<std::string>;

// Key order becomes image order in the request, so the string and path lists have to run in step.
const Keys nordicDfuStrings{"nordicbinstring", "nordicdatstring"};
const Keys nordicDfuPaths{"nordicbinpath", "nordicdatpath"};

// Takes the list by value, so the shared constants stay unchanged. For "kest" the result has three
// keys, and stbinstring supplies images[2].
Keys with(Keys keys, std::initializer_list<std::string> more)
{
    keys.insert(keys.end(), more);
    return keys;
}

// The identity key "name", the minimum of 3 characters and the reading of throttle and delay are
// left at the UpdaterType defaults.
UpdaterType lowEnergyType(std::string word, Keys strings, Keys paths, StrategyBuilder build = {})
{
    UpdaterType type;
    type.word = std::move(word);
    type.stringImageKeys = std::move(strings);
    type.pathImageKeys = std::move(paths);
    type.build = std::move(build);
    return type;
}

// Each strategy sets its builder here once it exists; until then its creates are refused.
std::vector<UpdaterType> builtInTypes()
{
    std::vector<UpdaterType> types{
        lowEnergyType("kest", with(nordicDfuStrings, {"stbinstring"}), with(nordicDfuPaths, {"stbinpath"}),
                      &KestStrategy::build),
        lowEnergyType("vd1", with(nordicDfuStrings, {"stbinstring"}), with(nordicDfuPaths, {"stbinpath"}),
                      &VD1Strategy::build),
        lowEnergyType("zuno", nordicDfuStrings, nordicDfuPaths, &ZunoStrategy::build),
        lowEnergyType("pulsetaps", nordicDfuStrings, nordicDfuPaths, &PulsetapsStrategy::build),
        lowEnergyType("qvx", {"nordicbinstring", "nordicmetadatastring", "stbinstring", "stmetadatastring"},
                      {"nordicbinpath", "nordicmetadatapath", "stbinpath", "stmetadatapath"}, &QVXStrategy::build),
        lowEnergyType("lirk", {"nordicbinstring", "nordicmetadatastring"}, {"nordicbinpath", "nordicmetadatapath"},
                      &LirkStrategy::build),
    };

    UpdaterType firstGeneration;
    firstGeneration.word = "v1robot";
    firstGeneration.stringImageKeys = {"v1binstring"};
    firstGeneration.pathImageKeys = {"v1binpath"};
    firstGeneration.readsThrottleAndDelay = false;
    firstGeneration.base64Announcement = "Constructing V1 Robot Updater";
    firstGeneration.build = &V1Strategy::build;
    types.push_back(std::move(firstGeneration));

    // The classic robot is named by its hardware address, and its path-mode image key is the
    // first generation's: the host hands the same image file to both.
    UpdaterType classic;
    classic.word = "classic";
    classic.stringImageKeys = {"stbinstring"};
    classic.pathImageKeys = {"v1binpath"};
    classic.identityKey = "mac";
    classic.shortestIdentity = 1;
    classic.readsThrottleAndDelay = false;
    classic.build = &ClassicStrategy::build;
    types.push_back(std::move(classic));
    return types;
}

struct Installed {
    std::mutex mutex;
    std::vector<UpdaterType> types;
};

// The local static is built on first use, and C++ guards that step against concurrent callers.
Installed& installed()
{
    static Installed registry;
    return registry;
}

// The predicate keeps a view, not a copy, so the text behind the word has to outlive the search.
auto byWord(std::string_view word)
{
    return [word](const UpdaterType& type) { return type.word == word; };
}

}  // namespace

std::vector<UpdaterType> UpdaterTypes::all()
{
    std::vector<UpdaterType> types = builtInTypes();
    Installed& registry = installed();
    std::lock_guard lock(registry.mutex);
    for (const UpdaterType& type : registry.types) {
        const auto existing = std::find_if(types.begin(), types.end(), byWord(type.word));
        // Installing "kest" replaces the built-in entry in its place and the list stays at eight;
        // a new word makes it nine.
        if (existing != types.end()) {
            *existing = type;
        } else {
            types.push_back(type);
        }
    }
    return types;
}

std::optional<UpdaterType> UpdaterTypes::find(std::string_view word)
{
    // all() takes the registry's lock, and std::mutex is not recursive, so the lock must not be
    // held here.
    std::vector<UpdaterType> types = all();
    const auto found = std::find_if(types.begin(), types.end(), byWord(word));
    if (found == types.end()) {
        return std::nullopt;
    }
    return std::move(*found);
}

void UpdaterTypes::install(UpdaterType type)
{
    Installed& registry = installed();
    std::lock_guard lock(registry.mutex);
    // The erase has to come before the move: its predicate views type.word, which the move may
    // empty. Installing a word twice keeps the later type.
    std::erase_if(registry.types, byWord(type.word));
    registry.types.push_back(std::move(type));
}

void UpdaterTypes::uninstall(std::string_view word)
{
    Installed& registry = installed();
    std::lock_guard lock(registry.mutex);
    // Only installed entries go: a built-in type with the same word shows again in the next all(),
    // and an unknown word changes nothing.
    std::erase_if(registry.types, byWord(word));
}

}  // namespace firmware_updater
