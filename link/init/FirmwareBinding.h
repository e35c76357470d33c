#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kuldar {

// Binds firmware update data to the one robot it is sent to: a key byte derived from the robot's
// identity and a configured secret is XORed into the data, and the robot's bootloader takes the
// data only when its own key undoes the binding. The updater's strategies bind (the DFU init
// packet's last two bytes, the prepare blocks of the rover and the code-named robot) and the
// simulated bootloaders check, so both take the process's installed binding.
//
// A robot's identity is the 16-bit identifier in a Kest's name ("KS-" and four hexadecimal
// digits), and any other robot's whole advertised name. How the key byte follows from secret and
// identity must agree with the robots' bootloaders; it is pluggable, with a derivation of our own
// as the default. The secret is configuration (the link configuration file's
// "firmware-binding-secret"), never source, and never logged.
class FirmwareBinding {
public:
    using Derivation = std::function<uint8_t(std::span<const uint8_t> secret, std::span<const uint8_t> identity)>;

    // No secret, the default derivation.
    FirmwareBinding();
    // An empty derivation is the default one.
    explicit FirmwareBinding(std::vector<uint8_t> secret, Derivation derivation = {});

    // Throws std::invalid_argument for a name that names no robot: shorter than three characters,
    // or a Kest name without four hexadecimal digits after its prefix.
    uint8_t keyFor(std::string_view robotName) const;
    // The data with each of its last two bytes XORed with the robot's key. The same call undoes
    // it. Throws std::invalid_argument for fewer than two bytes, or as keyFor.
    std::vector<uint8_t> bind(std::vector<uint8_t> data, std::string_view robotName) const;

    // What the key is derived from (see the class comment); throws as keyFor.
    static std::vector<uint8_t> identityOf(std::string_view robotName);
    // A keyed 32-bit FNV-1a hash of secret and identity, folded to one byte.
    static uint8_t defaultDerivation(std::span<const uint8_t> secret, std::span<const uint8_t> identity);

    // The process's binding. install replaces it whole; installSecret keeps its derivation (the
    // link configuration's install brings the configured secret this way).
    static void install(FirmwareBinding binding);
    static void installSecret(std::vector<uint8_t> secret);
    static FirmwareBinding installed();

private:
    std::vector<uint8_t> secret_;
    Derivation derivation_;
};

}  // namespace kuldar
