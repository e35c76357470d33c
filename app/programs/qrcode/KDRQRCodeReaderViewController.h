#pragma once

#include "app/platform/ViewController.h"

#include <QImage>
#include <QPointer>

#include <functional>

class QLabel;

namespace kuldar {

class QRFrameDecoder;
class QRFrameSource;
class QRPreviewView;

// The camera's picture with the outline codes are held in, reading QR codes while it scans: a
// found code stops scanning and is reported once. Without a camera it says so.
class KDRQRCodeReaderViewController : public ViewController {
    Q_OBJECT
public:
    using FrameSourceFactory = std::function<QRFrameSource*()>;

    // The reader for QR codes, scanning from the start when `startScanningAtLoad`. Neither a
    // switch-camera nor a torch button is offered here: the computer has one camera in front.
    static KDRQRCodeReaderViewController* readerWithCodeReader(bool startScanningAtLoad, bool showSwitchCameraButton,
                                                               bool showTorchButton);
    // Where new readers take their frames from (tests); none: the computer's camera.
    static void setFrameSourceFactory(FrameSourceFactory factory);

    explicit KDRQRCodeReaderViewController(QWidget* parent = nullptr);
    ~KDRQRCodeReaderViewController() override;

    void startScanning();
    void stopScanning();
    bool isScanning() const { return scanning_; }
    bool hasCamera() const;
    QLabel* noCameraLabel() const { return noCameraLabel_; }
    QRPreviewView* previewView() const { return preview_; }

signals:
    void codeRead(const QString& text);

protected:
    void viewDidLoad() override;

private:
    void frameArrived(const QImage& frame);
    void found(const QString& text);

    bool startScanningAtLoad_ = true;
    bool scanning_ = false;
    QRFrameSource* source_;
    QRFrameDecoder* decoder_;
    QRPreviewView* preview_;
    QLabel* noCameraLabel_;
};

}  // namespace kuldar
