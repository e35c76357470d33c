/*
 * Installs a Qt message handler that appends matching messages to a list, and puts the earlier
 * handler back on destruction. The list and the filter are static because Qt takes a plain
 * function pointer, so all instances share them.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace kuldar::test {

// Collects the messages Qt logs while it lives: those of one type, or all of them.
class MessageCapture {
public:
    explicit MessageCapture(std::optional<QtMsgType> only = std::nullopt) {
        // Set before the handler goes in, so the first message is already filtered.
        only_() = only;
        previous_ = qInstallMessageHandler(&MessageCapture::collect);
    }
    ~MessageCapture() {
        qInstallMessageHandler(previous_);
        // The list outlives the object, so it is emptied for the next capture.
        lines().clear();
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages() const { return lines(); }
    int count(const QString& needle) const { return static_cast<int>(lines().filter(needle).size()); }

private:
    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }
    static std::optional<QtMsgType>& only_() {
        static std::optional<QtMsgType> type;
        return type;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (!only_() || *only_() == type) lines().append(message);
    }

    QtMessageHandler previous_ = nullptr;
};

}  // namespace kuldar::test
