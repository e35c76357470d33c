/*
 * Joins a frame source, a decoder and a preview into one scanning loop. Each arriving frame is
 * painted, but goes on to the decoder only while `scanning_` is set. The decoder answers later
 * through its `found` signal, and the first answer ends the loop before `codeRead` goes out. A
 * listener that wants another code has to call startScanning() again.
 */
#include "app/programs/qrcode/KDRQRCodeReaderViewController.h"

#include "app/platform/StringTable.h"
#include "app/programs/qrcode/CameraFrameSource.h"
#include "app/programs/qrcode/QRFrameDecoder.h"
#include "app/programs/qrcode/QRPreviewView.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

KDRQRCodeReaderViewController::FrameSourceFactory& frameSourceFactory() {
    static KDRQRCodeReaderViewController::FrameSourceFactory factory;
    return factory;
}

}  // namespace

KDRQRCodeReaderViewController* KDRQRCodeReaderViewController::readerWithCodeReader(bool startScanningAtLoad, bool, bool) {
    auto* reader = new KDRQRCodeReaderViewController;
    reader->startScanningAtLoad_ = startScanningAtLoad;
    return reader;
}

void KDRQRCodeReaderViewController::setFrameSourceFactory(FrameSourceFactory factory) { frameSourceFactory() = std::move(factory); }

// The source is chosen once, here, so a factory installed later affects only readers made after
// it. A factory that is set must return a source, since the body uses it at once.
KDRQRCodeReaderViewController::KDRQRCodeReaderViewController(QWidget* parent)
    : ViewController(parent),
      source_(frameSourceFactory() ? frameSourceFactory()() : new CameraFrameSource),
      decoder_(new QRFrameDecoder(this)),
      preview_(new QRPreviewView(this)),
      noCameraLabel_(new QLabel(localized(QStringLiteral("No camera was found.")), preview_)) {
    source_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
    auto* over = new QVBoxLayout(preview_);
    over->addWidget(noCameraLabel_, 0, Qt::AlignCenter);
    noCameraLabel_->setObjectName(QStringLiteral("noCameraLabel"));
    noCameraLabel_->setFont(TrovFont::regularTrovFontOfSize(17));
    noCameraLabel_->setStyleSheet(QStringLiteral("color: white;"));
    noCameraLabel_->setVisible(!source_->isAvailable());
    connect(source_, &QRFrameSource::frameArrived, this, &KDRQRCodeReaderViewController::frameArrived);
    connect(decoder_, &QRFrameDecoder::found, this, &KDRQRCodeReaderViewController::found);
}

// Child objects are deleted only later, in the QObject base destructor, so `source_` is still
// alive here.
KDRQRCodeReaderViewController::~KDRQRCodeReaderViewController() { source_->stop(); }

bool KDRQRCodeReaderViewController::hasCamera() const { return source_->isAvailable(); }

void KDRQRCodeReaderViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (startScanningAtLoad_) startScanning();
}

void KDRQRCodeReaderViewController::startScanning() {
    scanning_ = true;
    if (!source_->isActive()) source_->start();
}

void KDRQRCodeReaderViewController::stopScanning() {
    scanning_ = false;
    // A decode may still be running on the worker. The reset makes its late result void, so it
    // can't be reported as a fresh code after a restart.
    decoder_->reset();
    source_->stop();
}

void KDRQRCodeReaderViewController::frameArrived(const QImage& frame) {
    preview_->setFrame(frame);
    if (scanning_) decoder_->decode(frame);
}

void KDRQRCodeReaderViewController::found(const QString& text) {
    if (!scanning_) return;
    // Stopping comes before the signal so that a slot may call startScanning() and have it last.
    stopScanning();
    emit codeRead(text);
}

}  // namespace kuldar
