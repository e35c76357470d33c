/*
 * Derives a key byte from a secret and a robot's name and XORs it into the end of update data.
 * bind asks keyFor, which turns the name into an identity and hands it to the derivation with the
 * secret. The process-wide binding sits behind a mutex and is given out as a copy, so a derivation
 * runs without the lock and later installs do not affect a copy already taken.
 */
#include "link/init/FirmwareBinding.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace kuldar {

namespace {

constexpr std::string_view kKestPrefix = "KS-";
constexpr std::size_t kPrefixLength = 3;
constexpr std::size_t kKestIdentifierDigits = 4;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "KS-1A2B" gives the bytes 0x1A, 0x2B, high byte first. Characters after the fourth digit are
// ignored, and lower-case digits give the same identifier.
std::vector<uint8_t> kestIdentifier(std::string_view name) {
    const std::string_view digits = name.substr(kPrefixLength, kKestIdentifierDigits);
    const bool whole = digits.size() == kKestIdentifierDigits &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!whole) throw std::invalid_argument("a Kest's name needs four hexadecimal digits after \"KS-\"");
    uint16_t identifier = 0;
    for (char c : digits) identifier = static_cast<uint16_t>(identifier << 4 | hexDigit(c));
    return {static_cast<uint8_t>(identifier >> 8), static_cast<uint8_t>(identifier & 0xFF)};
}

struct Installed {
    std::mutex mutex;
    FirmwareBinding binding;
};

Installed& installedBinding() {
    static Installed* instance = new Installed();  // never destroyed: used until the process ends
    return *instance;
}

}  // namespace

FirmwareBinding::FirmwareBinding() : FirmwareBinding(std::vector<uint8_t>{}) {}

// An empty std::function would throw when called, so the default takes its place.
FirmwareBinding::FirmwareBinding(std::vector<uint8_t> secret, Derivation derivation)
    : secret_(std::move(secret)), derivation_(derivation ? std::move(derivation) : Derivation(&defaultDerivation)) {}

std::vector<uint8_t> FirmwareBinding::identityOf(std::string_view robotName) {
    // Also keeps the prefix handling in range: substr throws when its start lies past the end.
    if (robotName.size() < kPrefixLength) throw std::invalid_argument("a robot's name has at least three characters");
    if (robotName.substr(0, kPrefixLength) == kKestPrefix) return kestIdentifier(robotName);
    return std::vector<uint8_t>(robotName.begin(), robotName.end());
}

uint8_t FirmwareBinding::defaultDerivation(std::span<const uint8_t> secret, std::span<const uint8_t> identity) {
    uint32_t hash = 2166136261u;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (uint8_t byte : secret) mix(byte);
    // Keeps the secret's end apart from the identity's start.
    mix(static_cast<uint8_t>(secret.size()));
    for (uint8_t byte : identity) mix(byte);
    // XORs the four bytes of the hash together, so each of them affects the key.
    return static_cast<uint8_t>(hash ^ hash >> 8 ^ hash >> 16 ^ hash >> 24);
}

uint8_t FirmwareBinding::keyFor(std::string_view robotName) const {
    return derivation_(secret_, identityOf(robotName));
}

std::vector<uint8_t> FirmwareBinding::bind(std::vector<uint8_t> data, std::string_view robotName) const {
    if (data.size() < 2) throw std::invalid_argument("data to bind to a robot needs at least two bytes");
    const uint8_t key = keyFor(robotName);
    // With key 0x5A, an ending of 0x12 0x34 becomes 0x48 0x6E, and binding again restores it.
    // Earlier bytes stay as they are.
    data[data.size() - 2] ^= key;
    data[data.size() - 1] ^= key;
    return data;
}

void FirmwareBinding::install(FirmwareBinding binding) {
    Installed& state = installedBinding();
    std::lock_guard lock(state.mutex);
    state.binding = std::move(binding);
}

void FirmwareBinding::installSecret(std::vector<uint8_t> secret) {
    Installed& state = installedBinding();
    std::lock_guard lock(state.mutex);
    // Replaces only the secret, so a derivation installed before stays in use; a later install
    // overwrites both.
    state.binding.secret_ = std::move(secret);
}

FirmwareBinding FirmwareBinding::installed() {
    Installed& state = installedBinding();
    std::lock_guard lock(state.mutex);
    return state.binding;
}

}  // namespace kuldar
