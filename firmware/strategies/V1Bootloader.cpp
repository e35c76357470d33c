/*
 * Cuts an image into flash pages that carry their own number, and refuses images that cannot be
 * written.
 */
#include "firmware/strategies/V1Bootloader.h"

#include <stdexcept>
#include <string>

namespace firmware_updater::v1_bootloader {

std::vector<Bytes> numberedPages(const Bytes& image, uint8_t firstPageNumber)
{
    std::vector<Bytes> pages = chunkBytes(image, pageSize);
    // From page 8, 248 pages end at 255 and pass, while 249 would end at 256 and are refused. The
    // empty test keeps size() - 1 from wrapping.
    if (!pages.empty() && firstPageNumber + (pages.size() - 1) > 0xFF) {
        throw std::invalid_argument("an image of " + std::to_string(pages.size()) + " pages from page " +
                                    std::to_string(firstPageNumber) + " passes the last page number, 255");
    }
    uint8_t number = firstPageNumber;
    for (Bytes& page : pages) {
        page.insert(page.begin(), number++);
    }
    return pages;
}

const Bytes& imageToWrite(const std::vector<Bytes>& images)
{
    if (images.empty() || images.front().empty()) {
        throw std::invalid_argument("no image to write");
    }
    return images.front();
}

}  // namespace firmware_updater::v1_bootloader
