/*
 * Serves a request body from a source device, counting in done_ what was handed out; reads stop at
 * the promised length.
 */
#include "app/platform/UploadStream.h"

#include <QBuffer>

namespace kuldar {

namespace {

std::shared_ptr<QIODevice> bufferOf(QByteArray bytes) {
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

}  // namespace

// The size is taken before the bytes are moved into the buffer, so the source is filled in
// afterwards.
UploadStream::UploadStream(QByteArray bytes, QObject* parent) : UploadStream(nullptr, bytes.size(), parent) {
    source_ = bufferOf(std::move(bytes));
}

UploadStream::UploadStream(std::shared_ptr<QIODevice> source, qint64 length, QObject* parent)
    : QIODevice(parent), source_(std::move(source)), length_(length) {
    // Unbuffered, so QIODevice doesn't read ahead and done_ matches what the reader has taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool UploadStream::seek(qint64 position) { return position == done_ && QIODevice::seek(position); }

qint64 UploadStream::readData(char* data, qint64 maxSize) {
    const qint64 wanted = qMin(maxSize, length_ - done_);
    if (wanted <= 0) return 0;
    const qint64 got = source_->read(data, wanted);
    // A source shorter than its promised length would leave the service waiting for the rest.
    if (got <= 0) return -1;
    done_ += got;
    return got;
}

}  // namespace kuldar
