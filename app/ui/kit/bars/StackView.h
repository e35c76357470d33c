#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kuldar {

class StackLayout;

// A row or column of views (its arranged subviews), laid out one after the other from the
// leading edge (rows follow the layout direction), each filling the stack across. A view's
// width or height can be tied to the stack's own (`sizeRule`), as the bars size their buttons;
// along the stack the other views take their size hint, or share what is left equally.
class StackView : public QWidget {
    Q_OBJECT
public:
    enum class Axis { Horizontal, Vertical };
    enum class Distribution { Fill, FillEqually };
    enum class Dimension { Width, Height };

    // The view's `dimension` is `multiplier` times the stack's `stackDimension` plus `constant`
    // (just the constant without a stack dimension).
    struct SizeRule {
        Dimension dimension = Dimension::Height;
        std::optional<Dimension> stackDimension;
        double multiplier = 1.0;
        double constant = 0.0;
    };

    explicit StackView(Axis axis, QWidget* parent = nullptr);

    Axis axis() const { return axis_; }
    Distribution distribution() const;
    void setDistribution(Distribution distribution);
    int spacing() const;
    void setSpacing(int spacing);

    // Adds the view at the end, as a child of the stack.
    void addArrangedSubview(QWidget* view);
    // The view leaves the row with its size rules; it stays the stack's child.
    void removeArrangedSubview(QWidget* view);
    QList<QWidget*> arrangedSubviews() const;

    // Rules apply on every layout pass; a view keeps them while it is arranged here.
    void addSizeRule(QWidget* view, const SizeRule& rule);
    QList<SizeRule> sizeRulesOf(const QWidget* view) const;

private:
    Axis axis_;
    StackLayout* layout_;
};

}  // namespace kuldar
