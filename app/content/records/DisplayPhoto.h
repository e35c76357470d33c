#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <QtGlobal>

class QTextDocument;

namespace kuldar {

// One picture handed to the full-screen photo viewer: the picture when it is already loaded,
// else where to load it from, with the placeholder shown meanwhile, or the raw bytes of an
// animated picture. Gallery pictures carry no captions.
class DisplayPhoto {
public:
    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }
    const QUrl& imageUrl() const { return imageUrl_; }
    void setImageUrl(const QUrl& url) { imageUrl_ = url; }
    const QImage& placeholderImage() const { return placeholderImage_; }
    void setPlaceholderImage(const QImage& image) { placeholderImage_ = image; }
    const QByteArray& imageData() const { return imageData_; }
    void setImageData(const QByteArray& data) { imageData_ = data; }

    const QTextDocument* attributedCaptionTitle() const { return nullptr; }
    const QTextDocument* attributedCaptionSummary() const { return nullptr; }
    const QTextDocument* attributedCaptionCredit() const { return nullptr; }

private:
    QImage image_;
    qint64 index_ = 0;
    QUrl imageUrl_;
    QImage placeholderImage_;
    QByteArray imageData_;
};

}  // namespace kuldar
