#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace kuldar {

// What a second start of the application hands the running one: the URLs it was asked to open
// (files as file URLs), as one line of JSON, {"open": ["...", ...]}.
struct InstanceMessage {
    // The most a message may hold; a longer one is not read.
    static constexpr qsizetype maximumSize = 64 * 1024;

    static QByteArray encode(const QStringList& urls);
    // None for anything but an object whose "open" is a list of texts (an empty list included).
    static std::optional<QStringList> decode(const QByteArray& line);
};

}  // namespace kuldar
