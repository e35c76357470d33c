/*
 * Keeps the localized facts and an index into them; next() moves the index to another fact and
 * hands that one out through current().
 */
#include "app/robot/screens/FirmwareUpdateHints.h"

#include "app/platform/StringTable.h"

#include <QRandomGenerator>

namespace kuldar {

QStringList FirmwareUpdateHints::hintMessages() {
    return {
        localized(QStringLiteral("In 1840 Ada Lovelace wrote one of the first computer programs, and showed that "
                                 "programming was open to women as much as to men.")),
        localized(QStringLiteral("In 1898 Nikola Tesla showed the first remote control by steering a toy boat across "
                                 "a pool with radio waves.")),
        localized(QStringLiteral("In 1936 the Russians made a computer that ran on water.")),
        localized(QStringLiteral("In 1956 the first computer with a hard disk drive was sold; its disk stored 5 "
                                 "megabytes.")),
        localized(QStringLiteral("In 1962 the U.S. nuclear missiles got password protection, and for years the "
                                 "password was set to 00000000.")),
        localized(QStringLiteral("In 1995 JavaScript was created in ten days; its first name was Mocha.")),
    };
}

// The facts are translated once, here. The fallback test looks at draw_, since the parameter has
// been moved from by then.
FirmwareUpdateHints::FirmwareUpdateHints(Draw draw) : messages_(hintMessages()), draw_(std::move(draw)) {
    if (!draw_) draw_ = [](unsigned bound) { return QRandomGenerator::global()->bounded(bound); };
}

const QString& FirmwareUpdateHints::next() {
    const auto count = static_cast<unsigned>(messages_.size());
    // Starting at the current index makes the loop draw at least once. With six facts and index 2,
    // a draw of 8 wraps to 2 and is repeated, while 9 wraps to 3 and is kept. The draw must sooner
    // or later give another index, or the loop does not end.
    unsigned drawn = hintIndex_;
    while (count > 1 && drawn == hintIndex_) drawn = draw_(count) % count;
    hintIndex_ = drawn;
    return current();
}

}  // namespace kuldar
