#pragma once

#include "app/platform/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kuldar {

// The script texts a web view adds to its pages, kept apart from the engine so they can be
// checked as text.
class WebPageScripts {
public:
    // The name under which the view's message port is published on the page's web channel.
    static inline const QString portName = QStringLiteral("kqMessagePort");

    // Code units of the longest text the page sends in one message of the channel; a longer one
    // goes in parts of this length (WebMessagePort::postPart).
    static constexpr int messagePartLength = 64 * 1024;
    // The parts of long texts go to the channel this long a task of the page at most (and at
    // least one part), later messages after them: a long message does not hold the page.
    static constexpr int partsMillisecondsATask = 8;

    // Runs at document creation: gives the page window.webkit.messageHandlers.<name>.postMessage
    // for each name. A body is sent as JSON text (one that JSON cannot hold goes as its text);
    // messages posted before the channel is up wait in the page and go in order once it is.
    // The parts of a long message that have not yet gone when the page is left, or when the page
    // calls window.kqSendWaitingMessages(), go at once.
    // `channelLibrary` is Qt's qwebchannel.js.
    static QString messageHandlers(const QString& channelLibrary, const QStringList& names);

    // `statements` inside a function that catches what they throw: it answers a marker when
    // they ran to the end and the error's text when they threw. Statements run in a function,
    // so a `var` of theirs stays in it; they have no result of their own.
    static QString guarded(const QString& statements);
    // What a guarded script's answer means: none when it ran, else the error (WebView's domain,
    // code ScriptFailed). A script that could not even be parsed answers nothing and fails too.
    static std::optional<Error> outcomeOf(const QVariant& answer);
};

}  // namespace kuldar
