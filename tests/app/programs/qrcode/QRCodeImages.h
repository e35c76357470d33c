#pragma once

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>
#include <QString>

namespace kuldar::test {

// A code written with zxing-cpp's writer, black on white, in a picture of that size.
inline QImage codeImage(const QString& text, QSize size = {300, 300}, ZXing::BarcodeFormat format = ZXing::BarcodeFormat::QRCode) {
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(10);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::Matrix<uint8_t> matrix = ZXing::ToMatrix<uint8_t>(writer.encode(text.toStdString(), size.width(), size.height()));
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y)
        std::copy_n(matrix.data() + qsizetype(y) * matrix.width(), matrix.width(), image.scanLine(y));
    return image;
}

// A camera frame of that size with the code in the middle, at a third of its height.
inline QImage frameWith(const QImage& code, QSize frame = {1280, 720}) {
    QImage picture(frame, QImage::Format_RGB32);
    picture.fill(QColor(120, 110, 100));
    const int side = frame.height() / 3 * 2;
    QPainter painter(&picture);
    painter.drawImage(QRect((frame.width() - side) / 2, (frame.height() - side) / 2, side, side), code);
    return picture;
}

}  // namespace kuldar::test
