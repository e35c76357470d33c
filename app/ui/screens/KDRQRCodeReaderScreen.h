#pragma once

class QObject;

namespace kuldar {

// The QR reader as the main navigation opens it: the container makes itself the reader's delegate
// (held weakly; told through KDRQRCodeReaderDelegate).
class KDRQRCodeReaderScreen {
public:
    virtual ~KDRQRCodeReaderScreen() = default;
    virtual void setDelegate(QObject* delegate) = 0;
};

}  // namespace kuldar
