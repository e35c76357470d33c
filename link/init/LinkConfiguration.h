#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kuldar {

// What the link needs to know but the source must not hold: the robots' unlock codes, the
// one-byte mask with which the link keeps them in memory, and the secret that binds firmware
// update data to a robot (see FirmwareBinding). The codes are held here as the robots
// expect them. Read from a text file of "key = hex bytes" lines (see LinkConfigurationParser).
//
// One configuration is installed process-wide before any robot connects; the initialisation
// strategies take the codes from it, kept scrambled with its mask, and their write steps
// unscramble them with the same mask just before the write.
class LinkConfiguration {
public:
    enum class UnlockCode {
        FirstGeneration,  // TX4, TROV and Ruxel
        NewerFamily,      // M4, TX5D, Zuno and GX
        Vtr,              // the VTR model's own
    };
    static constexpr std::size_t kUnlockCodeCount = 3;

    // Every code all zero bytes (no robot accepts them), mask 0.
    LinkConfiguration();

    // Throws LinkConfigurationError for malformed text or a file that cannot be read.
    static LinkConfiguration parse(std::string_view text);
    static LinkConfiguration load(const std::string& path);

    static std::size_t codeLength(UnlockCode code);
    const std::vector<uint8_t>& unlockCode(UnlockCode code) const;
    // Throws std::invalid_argument when the code's length is not codeLength(code).
    void setUnlockCode(UnlockCode code, std::vector<uint8_t> bytes);
    uint8_t scrambleMask() const { return mask_; }
    void setScrambleMask(uint8_t mask) { mask_ = mask; }
    // Empty unless configured.
    static constexpr std::size_t kLongestFirmwareBindingSecret = 64;
    const std::vector<uint8_t>& firmwareBindingSecret() const { return bindingSecret_; }
    // Throws std::invalid_argument for more than kLongestFirmwareBindingSecret bytes.
    void setFirmwareBindingSecret(std::vector<uint8_t> secret);

    // Makes the configuration the process's: its codes, scrambled with its mask, become the
    // kept codes, its mask the write steps' unscrambling mask, and its secret the installed
    // firmware binding's. Call it before robots are
    // created; a strategy built earlier keeps the codes of its time.
    static void install(const LinkConfiguration& configuration);
    // The code as the strategies keep it: scrambled with the installed mask. The bytes stay valid
    // for the whole process, also after a later install. Before any install: the default
    // configuration's codes.
    static std::span<const uint8_t> keptUnlockCode(UnlockCode code);

private:
    std::vector<uint8_t> codes_[kUnlockCodeCount];
    uint8_t mask_ = 0;
    std::vector<uint8_t> bindingSecret_;
};

}  // namespace kuldar
