#include "app/programs/qrcode/QRFrameDecoder.h"

#include "app/programs/qrcode/QRCodeDecoder.h"

#include <QPointer>

namespace kuldar {

QRFrameDecoder::QRFrameDecoder(QObject* parent) : QObject(parent), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("QR decoder"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

QRFrameDecoder::~QRFrameDecoder() {
    // A decode under way ends first; its report to this object is dropped with it.
    thread_.quit();
    thread_.wait();
}

void QRFrameDecoder::decode(const QImage& frame) {
    if (busy_) {
        waiting_ = frame;
        return;
    }
    send(frame);
}

void QRFrameDecoder::reset() {
    ++generation_;
    waiting_.reset();
}

void QRFrameDecoder::send(const QImage& frame) {
    busy_ = true;
    // The picture's pixels are shared read-only with the worker: QImage copies on write.
    QMetaObject::invokeMethod(worker_, [self = QPointer(this), frame, generation = generation_] {
        const std::optional<QString> text = QRCodeDecoder::decode(frame);
        QMetaObject::invokeMethod(self, [self, generation, text] {
            if (self) self->decoded(generation, text);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void QRFrameDecoder::decoded(quint64 generation, const std::optional<QString>& text) {
    busy_ = false;
    if (generation == generation_ && text) emit found(*text);
    if (busy_) return;  // a slot handed in a frame of its own
    if (std::optional<QImage> next = std::exchange(waiting_, std::nullopt)) send(*next);
}

}  // namespace kuldar
