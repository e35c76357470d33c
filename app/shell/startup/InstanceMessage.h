#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace kuldar {

// What a second start of the application hands the running one: the URLs it was asked to open
// (files as file URLs), as lines of JSON, {"open": ["...", ...]}. A hand-over too long for one
// line goes in parts: every line but the last says {"more": true}, and the running application
// opens the URLs of all the parts together once the last has come.
struct InstanceMessage {
    // The most a line may hold; a longer one is not read.
    static constexpr qsizetype maximumSize = 64 * 1024;

    struct Part {
        QStringList urls;
        bool more = false;
    };

    static QByteArray encode(const QStringList& urls, bool more = false);
    // The lines that carry `urls` in order, each at most maximumSize; at least one. A URL that
    // cannot fit a line by itself (no file path or link of the application is that long) is left
    // out and named in `leftOut`.
    static QList<QByteArray> encodeInParts(const QStringList& urls, QStringList* leftOut = nullptr);
    // None for anything but an object whose "open" is a list of texts (an empty list included)
    // and whose "more", when there, is true or false.
    static std::optional<Part> decode(const QByteArray& line);
};

}  // namespace kuldar
