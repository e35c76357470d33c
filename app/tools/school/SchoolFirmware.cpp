/*
 * Builds a repeatable firmware image: a version header, then generated filler up to the wanted
 * size.
 */
#include "app/tools/school/SchoolFirmware.h"

#include "link/platform/sim/SimImageVersion.h"

#include <QStringList>

namespace kuldar {

QByteArray SchoolFirmware::image(const QString& version, int size) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 3) return {};
    uint16_t numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint number = parts.at(i).toUInt(&ok);
        // Each number must fit in 16 bits: "1.2.3" passes, "1.2.70000" gives an empty image.
        if (!ok || number > 0xFFFF) return {};
        numbers[i] = static_cast<uint16_t>(number);
    }
    const std::vector<uint8_t> header = SimImageVersion::header(SimVersion{numbers[0], numbers[1], numbers[2]});
    QByteArray bytes(reinterpret_cast<const char*>(header.data()), qsizetype(header.size()));
    // A linear congruential generator's high bytes look enough like code for the bootloaders.
    uint32_t state = 1;
    // A size below the header's adds no filler and does not cut the header.
    while (bytes.size() < size) {
        // The generator relies on unsigned 32-bit wrap-around. Its fixed start of 1 makes the
        // first filler byte 65.
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 24));
    }
    return bytes;
}

}  // namespace kuldar
