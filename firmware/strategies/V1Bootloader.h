#pragma once

// What the first generation's and the classic robot's bootloader understands, in version 1
// commands: the core device's jump into the bootloader, the beginning of a reflash, and flash
// pages of 2048 bytes (the last one shorter), each behind its page number. The page number is one
// byte, so an image whose last page would pass 255 cannot be written: its numbers would wrap to
// page 0 and the pages there, the bootloader's own, would be overwritten.
#include "firmware/engine/ByteHelpers.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace firmware_updater::v1_bootloader {

inline constexpr uint8_t coreDevice = 0x00;
inline constexpr uint8_t enterBootloader = 0x30;
inline constexpr uint8_t bootloaderDevice = 0x01;
inline constexpr uint8_t beginReflash = 0x02;
inline constexpr uint8_t writePage = 0x03;
inline constexpr std::size_t pageSize = 2048;
// The time the robot takes to get into its bootloader after the jump.
inline constexpr std::chrono::seconds pauseAfterJump(1);

// The image's pages, each behind its number from firstPageNumber on. Raises
// std::invalid_argument when the last page's number would pass 255. No image, no page.
std::vector<Bytes> numberedPages(const Bytes& image, uint8_t firstPageNumber);

// The image a create asks to write. Raises std::invalid_argument for none: beginning a reflash
// gives up the robot's main application, and without a page the robot would be left in its
// bootloader while the update reported success.
const Bytes& imageToWrite(const std::vector<Bytes>& images);

}  // namespace firmware_updater::v1_bootloader
