#pragma once

namespace kuldar {

// The QR-code reader tells its opener that it stored a scanned link as the pending deep link.
class KDRQRCodeReaderDelegate {
public:
    virtual ~KDRQRCodeReaderDelegate() = default;
    virtual void scannedQRCode() = 0;
};

}  // namespace kuldar
