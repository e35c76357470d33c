#pragma once

#include <QByteArray>
#include <QString>

namespace kuldar {

// The firmware images the simulated school hosts, made as the simulated robots' bundled images
// are: the version header their bootloaders read, so a robot updated from the school reports the
// hosted version, then filler bytes of a fixed generator (the same image on every run).
class SchoolFirmware {
public:
    // An image of `size` bytes (at least the header's) for "major.minor.revision"; empty for a
    // version of another form.
    static QByteArray image(const QString& version, int size);
};

}  // namespace kuldar
