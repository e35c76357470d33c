#pragma once

#include <chrono>
#include <functional>
#include <string>

// Where the statistics take the time and their random ids from; tests give fixed ones.
struct KDRStatsSources {
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using UuidSource = std::function<std::string()>;

    Clock clock;
    UuidSource uuid;

    // The system clock and random version 4 UUIDs.
    static KDRStatsSources system();
    // A UUID in its 36-character upper-case text form.
    static std::string randomUuid();
    // "yyyy-MM-ddTHH:mm:ss.SSSSSZ" in UTC, five fraction digits.
    static std::string timestamp(std::chrono::system_clock::time_point time);
};
