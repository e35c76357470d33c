#pragma once

#include "app/platform/CoachMarkHighlighter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class AnimationRun;

// A coach mark: it darkens a whole window except a region around one target view, where its
// highlighter draws (and cuts) the highlight. Clicks that end on it do nothing, so only code
// takes it away: the views laid over it decide what a click means.
//
// Main thread only.
class CoachMarkView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    using DismissHandler = std::function<void()>;
    static constexpr double fadeOutDuration = 0.25;  // seconds

    // Title, message and key are kept for the caller: the views laid over it show the texts.
    CoachMarkView(QString title, QString message, std::optional<QString> key, DismissHandler dismissHandler);
    ~CoachMarkView() override;

    QString title() const { return title_; }
    QString message() const { return message_; }
    std::optional<QString> key() const { return key_; }

    // Without a highlighter the region's rectangle is cut out plainly.
    void setHighlighter(std::shared_ptr<CoachMarkHighlighter> highlighter);
    const std::shared_ptr<CoachMarkHighlighter>& highlighter() const { return highlighter_; }
    // The region follows the target wherever it moves or grows.
    void setupForView(QWidget* target, QPointF offset, double margin);
    QWidget* targetView() const { return target_; }
    double margin() const { return margin_; }
    // The target's rectangle moved by the offset and grown by the margin, in this view's
    // coordinates; empty without a target.
    QRectF region() const;

    // Lays itself over the whole of the target's window (or the key window), above its views.
    void present();
    // The dismiss handler runs at once (once only) and clicks go through from now on; the
    // coach mark fades out, then removes and deletes itself.
    void dismiss();
    bool isDismissed() const { return dismissed_; }

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // The darkening around the region.
    static QColor dimmingColor();

signals:
    // The region moved or changed its size.
    void regionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchTarget();
    const QImage& composed();

    QString title_;
    QString message_;
    std::optional<QString> key_;
    DismissHandler dismissHandler_;
    std::shared_ptr<CoachMarkHighlighter> highlighter_;
    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
    QPointF offset_;
    double margin_ = 0;
    double opacity_ = 1;
    bool dismissed_ = false;
    std::shared_ptr<AnimationRun> fadeOut_;

    // The darkening with its highlight, drawn again only when what it shows changed.
    QImage composed_;
    QRectF composedRegion_;
    bool composedValid_ = false;
};

}  // namespace kuldar
