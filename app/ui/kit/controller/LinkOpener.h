#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace kuldar {

// Opens a web page in the user's browser, or says why it cannot ("Link Not Available"): the page
// has no address in this configuration, or no browser opened it. A link that does nothing when
// clicked leaves the user clicking again. The notice is the shell's alert, installed at start-up.
class LinkOpener {
public:
    // The alert near the widget that was clicked.
    using Notice = std::function<void(QWidget* near, const QString& title, const QString& message)>;
    // The notice also tells the opener's late word that no browser took a page.
    static void installNotice(Notice notice);

    // True when a browser was asked to open the page.
    static bool open(const std::optional<QUrl>& page, QWidget* near);
    // False, and said, when the page has no address in this configuration: for a page the
    // application shows itself.
    static bool isAvailable(const std::optional<QUrl>& page, QWidget* near);
    // Says that no browser opened the page.
    static void tellNotOpened(const QUrl& page, QWidget* near);
};

}  // namespace kuldar
