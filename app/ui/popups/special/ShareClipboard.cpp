/*
 * Sends copied text to the installed clipboard, or to QGuiApplication's when none is installed;
 * that fallback is a static built on the first shared() call and kept from then on.
 */
#include "app/ui/popups/special/ShareClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kuldar {

namespace {

class SystemClipboard : public ShareClipboard {
public:
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

ShareClipboard* installed = nullptr;

}  // namespace

ShareClipboard& ShareClipboard::shared() {
    static SystemClipboard system;
    return installed ? *installed : system;
}

void ShareClipboard::install(ShareClipboard* clipboard) { installed = clipboard; }

}  // namespace kuldar
