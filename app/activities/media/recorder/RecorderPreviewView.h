#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace kuldar {

// The camera's live picture filling the view (aspect fill, cut to the view), on black; without a
// camera a line saying so in the middle.
class RecorderPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit RecorderPreviewView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    const QImage& frame() const { return frame_; }
    // Empty hides the line.
    void setMessage(const QString& message);
    const QString& message() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QString message_;
};

}  // namespace kuldar
