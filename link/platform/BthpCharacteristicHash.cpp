/*
 * Folds a UUID text into 32 bits, rotating by three and mixing in upper-cased bytes: "a" and "A"
 * both give 520.
 */
#include "link/platform/Bthp.h"

extern "C" uint32_t Bthp_characteristicHash(const char* uuidText) {
    if (!uuidText) return 0;
    uint32_t hash = 0;
    for (const char* c = uuidText; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
        hash = ((hash << 3) | (hash >> 29)) ^ byte;
    }
    return hash << 3;
}
