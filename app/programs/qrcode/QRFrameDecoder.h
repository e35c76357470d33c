#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThread>

#include <optional>

namespace kuldar {

// Decodes camera frames on a worker thread of its own, one at a time, and reports each code it
// finds on the main thread. While a frame is being decoded only the newest one that arrives waits;
// older ones are dropped, so a slow decode never piles frames up.
class QRFrameDecoder : public QObject {
    Q_OBJECT
public:
    explicit QRFrameDecoder(QObject* parent = nullptr);
    ~QRFrameDecoder() override;

    void decode(const QImage& frame);
    // Frames handed in so far give no report any more.
    void reset();
    bool isBusy() const { return busy_; }

signals:
    // A QR code's text (empty for a code that holds none).
    void found(const QString& text);

private:
    void send(const QImage& frame);
    void decoded(quint64 generation, const std::optional<QString>& text);

    QThread thread_;
    QObject* worker_;
    bool busy_ = false;
    std::optional<QImage> waiting_;
    quint64 generation_ = 0;
};

}  // namespace kuldar
