#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

namespace kuldar {

// The coloured bar of a step's header: its background colour, or a gradient across it while one
// is set, clipped to rounded corners (radius 4) at the corners asked for.
class StepHeaderBar : public QWidget {
    Q_OBJECT
public:
    struct Gradient {
        // Locations from 0 to 1 and their colours, from the leading edge.
        QList<QPair<double, QColor>> stops;
        // Runs from right to left.
        bool flipped = false;
        friend bool operator==(const Gradient&, const Gradient&) = default;
    };
    static constexpr double cornerRadius = 4;

    explicit StepHeaderBar(QWidget* parent = nullptr);

    const std::optional<Gradient>& gradient() const { return gradient_; }
    void setGradient(std::optional<Gradient> gradient);
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    // ViewLayer corner flags of the rounded corners.
    int roundedCorners() const { return corners_; }
    void setRoundedCorners(int corners);
    // The colour painted at a point of the bar.
    QColor colorAt(double x) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Gradient> gradient_;
    QColor background_;
    int corners_ = 0;
};

}  // namespace kuldar
