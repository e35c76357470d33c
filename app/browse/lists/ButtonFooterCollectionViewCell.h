#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>

namespace kuldar {

class SolidButton;

// The last card of a detail screen: one pill-shaped button on a card with rounded bottom
// corners. The look is the layout "ButtonFooterCollectionViewCell" (registerNib).
class ButtonFooterCollectionViewCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    using ActionBlock = std::function<void(QObject* sender)>;

    static void registerNib();
    explicit ButtonFooterCollectionViewCell(QWidget* parent = nullptr);

    SolidButton* actionButton() const { return actionButton_; }
    double topSpacing() const { return topSpacing_; }
    void setActionButton(SolidButton* button) { actionButton_ = button; }
    void awakeFromNib() override;

    void configureWithButtonBackgroundColor(const QColor& color, const QString& text, ActionBlock actionBlock, double topSpacing);
    void actionButtonTapped(QObject* sender);

protected:
    void layoutSubviews() override;

private:
    QPointer<SolidButton> actionButton_;
    ActionBlock actionBlock_;
    double topSpacing_ = 0;
};

}  // namespace kuldar
