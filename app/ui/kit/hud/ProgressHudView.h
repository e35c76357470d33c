#pragma once

#include "app/ui/kit/hud/HudAppearance.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kuldar {

// The HUD's overlay: it covers its window, dims it by the mask, draws the box with its
// indicator and status, and takes every click and key meant for the window while it is shown.
// Drawn in one piece so that a fade moves all of it together.
class ProgressHudView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    explicit ProgressHudView(QWidget* window);
    ~ProgressHudView() override;

    void setAppearance(const HudAppearance& appearance);
    void setDisplay(HudDisplay display, float progress, const QString& status);
    void setStatus(const QString& status);

    HudDisplay display() const { return display_; }
    float progress() const { return progress_; }
    QString status() const { return status_; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    // Lays the overlay over the whole window, on top, and takes the keyboard from it.
    void cover();
    // Gives the keyboard back to the widget that had it.
    void uncover();

signals:
    void touched();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab stays on the overlay rather than moving to a widget under it.
    bool focusNextPrevChild(bool) override { return true; }

private:
    void paintIndicator(QPainter& painter, const QRect& area, const QColor& color) const;
    void updateSpinner();

    HudAppearance appearance_;
    HudDisplay display_ = HudDisplay::Indefinite;
    float progress_ = 0;
    QString status_;
    double opacity_ = 0;
    double spinAngle_ = 0;
    QVariantAnimation* spinner_;
    QPointer<QWidget> previousFocus_;
};

}  // namespace kuldar
