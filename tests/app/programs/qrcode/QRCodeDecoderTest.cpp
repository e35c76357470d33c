// Reading codes from pictures: only QR codes, on a worker thread, the newest frame first.
#include "app/programs/qrcode/QRCodeDecoder.h"
#include "app/programs/qrcode/QRFrameDecoder.h"
#include "tests/app/programs/qrcode/QRCodeImages.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Draws pictures with and without codes and compares what the decoders read from them. The direct
// call answers at once, with an empty optional for a picture it can't read, while the frame
// decoder reports through a signal, so its test spins the event loop until it is idle before
// looking. Blurring shrinks a 1280 by 720 frame to 32 by 18, which leaves its 480 pixel code 12
// pixels a side.
QImage blurred(const QImage& image) {
    // Down to a few pixels a module and back: the modules run into each other.
    return image.scaled(image.width() / 40, image.height() / 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(QRCodeDecoder, ReadsQRCodesAndNothingElse) {
    const QString link = "https://www.example.org/remixes/7-square-dance";
    struct Case {
        const char* what;
        QImage picture;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"a QR code alone", codeImage(link), link},
        {"a QR code in a camera frame", frameWith(codeImage(link)), link},
        {"text that is no address", codeImage("WIFI:S:home;P:secret;;"), QString("WIFI:S:home;P:secret;;")},
        {"words in other scripts", codeImage("Ülo ja Žanna 日本"), QString("Ülo ja Žanna 日本")},
        {"a blurred code", blurred(frameWith(codeImage(link))), std::nullopt},
        {"a code of another format", codeImage(link, {300, 300}, ZXing::BarcodeFormat::DataMatrix), std::nullopt},
        {"a bar code", codeImage("12345670", {400, 120}, ZXing::BarcodeFormat::EAN8), std::nullopt},
        {"no code", frameWith(QImage()), std::nullopt},
        {"no picture", QImage(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QRCodeDecoder::decode(c.picture), c.text);
    }
}

TEST(QRFrameDecoder, DecodesOnItsOwnThreadOnlyTheNewestWaitingFrame) {
    QRFrameDecoder decoder;
    QStringList found;
    // No receiver object is given, so the lambda runs on whichever thread emits the signal, and
    // the thread check inside it means something.
    QObject::connect(&decoder, &QRFrameDecoder::found, [&](const QString& text) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread()) << "reports come on the main thread";
        found << text;
    });
    // The idle decoder takes "first" up at once; "dropped" then waits, and "newest" takes its
    // place before the worker is free.
    decoder.decode(frameWith(codeImage("first")));
    decoder.decode(frameWith(codeImage("dropped")));
    decoder.decode(frameWith(codeImage("newest")));
    spinUntil([&] { return !decoder.isBusy(); });
    EXPECT_EQ(found, (QStringList{"first", "newest"}));

    // A reset forgets what was handed in before it.
    found.clear();
    decoder.decode(frameWith(codeImage("before")));
    // Nothing was ahead of "before", so the reset has to discard a result under way and not just a
    // waiting frame.
    decoder.reset();
    decoder.decode(frameWith(codeImage("after")));
    spinUntil([&] { return !decoder.isBusy(); });
    EXPECT_EQ(found, QStringList{"after"});
}

}  // namespace
}  // namespace kuldar::test
