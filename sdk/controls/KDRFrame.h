#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// One picture of an LED-matrix animation: rows of palette indexes (0 to 15), top row first.
class KDRFrame {
public:
    explicit KDRFrame(std::vector<std::vector<uint8_t>> pixels) : pixels_(std::move(pixels)) {}

    const std::vector<std::vector<uint8_t>>& pixels() const { return pixels_; }

private:
    std::vector<std::vector<uint8_t>> pixels_;
};
