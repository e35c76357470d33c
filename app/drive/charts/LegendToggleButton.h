#pragma once

#include <QAbstractButton>

#include <optional>

namespace kuldar {

// A legend's toggle: a rounded button filled with its fill colour and edged with its border
// colour, its title shrinking to fit the width down to half its font size. Selected, the title
// is white on the fill; otherwise it takes the charts' text colour.
class LegendToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double titleSize = 13;
    static constexpr double cornerRadius = 4;
    static constexpr int height = 28;

    explicit LegendToggleButton(QWidget* parent = nullptr);

    std::optional<QColor> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<QColor> color);
    std::optional<QColor> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<QColor> color);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QColor titleColor() const;
    // The title's font once shrunk to the button's width.
    QFont fittedTitleFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fillColor_;
    std::optional<QColor> borderColor_;
    bool selected_ = false;
};

}  // namespace kuldar
