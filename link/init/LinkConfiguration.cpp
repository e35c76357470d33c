/*
 * Holds unlock codes, mask and secret, and publishes one set of them process-wide. A configuration
 * is filled by its setters or from text, then install() derives scrambled copies, retains them for
 * good and points an atomic pointer at them. keptUnlockCode() reads through that pointer without
 * taking the mutex, so only installs wait for one another.
 */
#include "link/init/LinkConfiguration.h"

#include "link/init/FirmwareBinding.h"
#include "link/init/LinkConfigurationError.h"
#include "link/init/LinkConfigurationParser.h"
#include "link/init/WriteCharacteristicStep.h"

#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kuldar {

namespace {

std::size_t indexOf(LinkConfiguration::UnlockCode code) { return static_cast<std::size_t>(code); }

// The codes as the strategies keep them. The write steps point into these bytes without owning
// them, so every set ever installed is retained until the process ends.
struct KeptCodes {
    std::array<std::vector<uint8_t>, LinkConfiguration::kUnlockCodeCount> codes;
};

std::unique_ptr<const KeptCodes> scrambled(const LinkConfiguration& configuration)
{
    auto kept = std::make_unique<KeptCodes>();
    for (std::size_t i = 0; i < LinkConfiguration::kUnlockCodeCount; ++i) {
        // A copy, so the configuration itself keeps its codes in plain form.
        std::vector<uint8_t> bytes = configuration.unlockCode(static_cast<LinkConfiguration::UnlockCode>(i));
        // XOR is its own inverse: with mask 5A, 01 is kept as 5B, and the same mask turns it back
        // into 01.
        for (uint8_t& byte : bytes) byte ^= configuration.scrambleMask();
        kept->codes[i] = std::move(bytes);
    }
    return kept;
}

struct Installed {
    std::mutex mutex;
    std::vector<std::unique_ptr<const KeptCodes>> retained;
    std::atomic<const KeptCodes*> current{nullptr};
};

Installed& installed()
{
    static Installed* instance = new Installed();  // never destroyed: steps may point into it
    return *instance;
}

const KeptCodes& defaultKeptCodes()
{
    // Released from its owner and never freed, because spans handed out before the first install
    // must outlive it.
    static const KeptCodes* codes = scrambled(LinkConfiguration()).release();
    return *codes;
}

}  // namespace

LinkConfiguration::LinkConfiguration()
{
    for (std::size_t i = 0; i < kUnlockCodeCount; ++i) {
        // Gives each code its full length from the start; setUnlockCode() refuses other lengths,
        // so a stored code's size is always codeLength().
        codes_[i].assign(codeLength(static_cast<UnlockCode>(i)), 0);
    }
}

LinkConfiguration LinkConfiguration::parse(std::string_view text) { return LinkConfigurationParser::parse(text); }

LinkConfiguration LinkConfiguration::load(const std::string& path)
{
    // Binary mode passes line ends through untouched; the parser trims a carriage return itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LinkConfigurationError("link configuration: cannot read " + path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw LinkConfigurationError("link configuration: cannot read " + path);
    return parse(text);
}

std::size_t LinkConfiguration::codeLength(UnlockCode code)
{
    return code == UnlockCode::FirstGeneration ? 5 : 18;
}

const std::vector<uint8_t>& LinkConfiguration::unlockCode(UnlockCode code) const { return codes_[indexOf(code)]; }

void LinkConfiguration::setUnlockCode(UnlockCode code, std::vector<uint8_t> bytes)
{
    if (bytes.size() != codeLength(code)) throw std::invalid_argument("unlock code of the wrong length");
    codes_[indexOf(code)] = std::move(bytes);
}

void LinkConfiguration::setFirmwareBindingSecret(std::vector<uint8_t> secret)
{
    if (secret.size() > kLongestFirmwareBindingSecret) throw std::invalid_argument("firmware binding secret too long");
    bindingSecret_ = std::move(secret);
}

void LinkConfiguration::install(const LinkConfiguration& configuration)
{
    Installed& state = installed();
    // Keeps concurrent installs from mixing one configuration's codes with another's mask or
    // secret.
    std::lock_guard lock(state.mutex);
    state.retained.push_back(scrambled(configuration));
    // This must be the mask the codes above were scrambled with, or the write steps would restore
    // other bytes.
    WriteCharacteristicStep::setScrambleMask(configuration.scrambleMask());
    // Points at the heap object, not at the vector's slot, so a later push_back that reallocates
    // leaves it valid.
    state.current.store(state.retained.back().get());
    FirmwareBinding::installSecret(configuration.firmwareBindingSecret());
}

std::span<const uint8_t> LinkConfiguration::keptUnlockCode(UnlockCode code)
{
    // Null until the first install, in which case the default set is used.
    const KeptCodes* current = installed().current.load();
    const KeptCodes& kept = current != nullptr ? *current : defaultKeptCodes();
    return kept.codes[indexOf(code)];
}

}  // namespace kuldar
