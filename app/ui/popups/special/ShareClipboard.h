#pragma once

#include <QString>

namespace kuldar {

// Where "Copy" puts a shared text: the system clipboard, or a test's own.
class ShareClipboard {
public:
    virtual ~ShareClipboard() = default;
    virtual void setText(const QString& text) = 0;

    static ShareClipboard& shared();
    // Not owned; null puts the system clipboard back.
    static void install(ShareClipboard* clipboard);
};

}  // namespace kuldar
