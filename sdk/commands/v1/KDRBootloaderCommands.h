#pragma once

// The bootloader device (0x01) of the version 1 robots: begin a reflash, hand over one page of
// firmware, jump back to the main application.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The most bytes of a page that hereIsPageWithData sends: 9999, not 10000.
inline constexpr std::size_t KDRBootloaderHereIsPageMaximumLength = 9999;

KDR_API_COMMAND(Bootloader, BeginReflash, beginReflash, 2, Response, NoArgs)

// The buffer's bytes unchanged, cut to their first 9999: no address, count or checksum of the
// command's own. (The version 1 link carries at most 254 bytes of one command.)
KDR_API_COMMAND_WITH_REQUEST(Bootloader, HereIsPage, hereIsPage, 3, Response, NoArgs, hereIsPageWithData,
                             (const std::vector<uint8_t>& data),
                             .u8s(data, KDRBootloaderHereIsPageMaximumLength))

KDR_API_COMMAND(Bootloader, JumpToMain, jumpToMain, 4, Response, NoArgs)
