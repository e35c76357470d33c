/*
 * Supplies the wall clock and fresh random ids as replaceable functions, and turns a time into UTC
 * text. The id generator is a single object shared by all callers, so drawing from it is
 * serialised by a lock, while formatting works on local data.
 */
#include "sdk/stats/KDRStatsSources.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>

KDRStatsSources KDRStatsSources::system()
{
    return {[] { return std::chrono::system_clock::now(); }, &KDRStatsSources::randomUuid};
}

std::string KDRStatsSources::randomUuid()
{
    // A std::mt19937_64 changes its state on each draw and may not be used by two threads at once,
    // so the lock covers the drawing loop.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<uint8_t, 16> bytes{};
    {
        std::lock_guard lock(mutex);
        for (auto& byte : bytes) {
            byte = static_cast<uint8_t>(generator());
        }
    }
    // The masks keep the random low bits: 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

std::string KDRStatsSources::timestamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // Floor rounds down before 1970 too, so the fraction is never negative. For 1.234567 s the
    // remainder is 234567 microseconds, and the division cuts it to 23456.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto tenMicroseconds = duration_cast<microseconds>(time - seconds).count() / 10;
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%05dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(tenMicroseconds));
    return text;
}
