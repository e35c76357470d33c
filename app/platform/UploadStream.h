#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace kuldar {

// A request body that is read once, front to back, and never rewound. The network layer quietly
// sends a request again when its connection closes before the answer, as long as it can rewind
// the body; a create that the service did receive would then be made twice. A body that refuses
// to rewind turns that second send into a failure the caller sees. It is not sequential: its
// length is known, so it is sent as it is read (a multipart body holding it as a part too)
// instead of being copied into a buffer the network layer could rewind.
class UploadStream : public QIODevice {
    Q_OBJECT
public:
    explicit UploadStream(QByteArray bytes, QObject* parent = nullptr);
    // `length` bytes of the open source, from where it stands.
    UploadStream(std::shared_ptr<QIODevice> source, qint64 length, QObject* parent = nullptr);

    qint64 size() const override { return length_; }
    bool reset() override { return false; }
    // Only to where it stands.
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<QIODevice> source_;
    qint64 length_ = 0;
    qint64 done_ = 0;
};

}  // namespace kuldar
