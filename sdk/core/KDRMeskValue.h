#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// One argument value of a Mesk message. Messages the toy layer builds carry numbers, texts or
// lists; a parsed message carries texts only, because the wire form does not say which was meant.
class KDRMeskValue {
public:
    using List = std::vector<KDRMeskValue>;

    KDRMeskValue(std::string text) : value_(std::move(text)) {}
    KDRMeskValue(const char* text) : value_(std::string(text)) {}
    KDRMeskValue(double number) : value_(number) {}
    KDRMeskValue(List list) : value_(std::move(list)) {}
    template <std::integral T>
    KDRMeskValue(T number)
    {
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<int64_t>(number);
        } else {
            value_ = static_cast<uint64_t>(number);
        }
    }

    // The value as it appears on the wire: whole numbers as decimal digits, list elements
    // joined by "," without spaces, texts unchanged.
    std::string text() const;

    bool operator==(const KDRMeskValue& other) const { return value_ == other.value_; }

private:
    std::variant<std::string, int64_t, uint64_t, double, List> value_;
};
