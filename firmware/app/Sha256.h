#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kuldar::firmware {

// SHA-256 (FIPS 180-4), for checking a downloaded firmware file against the digest the service
// publishes before any of it goes to a robot. Fed in pieces of any size.
class Sha256 {
public:
    Sha256();
    void add(const void* data, std::size_t size);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hexDigest();

    // The digest of a whole file, read in pieces; none when it cannot be read.
    static std::optional<std::string> ofFile(const std::filesystem::path& file);
    // Whether `text` is a digest as hexDigest() writes it, in either case.
    static bool isHexDigest(std::string_view text);

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace kuldar::firmware
