#include "app/programs/qrcode/QRCodeDecoder.h"

#include <ZXing/ReadBarcode.h>

namespace kuldar {

std::optional<QString> QRCodeDecoder::decode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    // One byte of brightness a pixel: the reader's own format, and a quarter of a camera frame's bytes.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    // A picture that makes the reader throw holds no code it can read; nothing may leave the
    // worker thread as an exception.
    try {
        const ZXing::Result result = ZXing::ReadBarcode(view, hints);
        if (!result.isValid()) return std::nullopt;
        return QString::fromStdString(result.text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace kuldar
