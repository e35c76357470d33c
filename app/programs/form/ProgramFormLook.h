#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace kuldar {

// The look the program form rows share: a card in the card colour of the window's style, a bold
// title over the row's input, inputs on a slightly darker field with corners of 4. The colours
// follow the interface style as the window's traits change.
class ProgramFormLook : public QObject {
    Q_OBJECT
public:
    static constexpr int sideMargin = 12;
    static constexpr int topMargin = 12;
    static constexpr int titleHeight = 22;
    static constexpr int titleSpacing = 8;
    static constexpr double inputCornerRadius = 4;

    // A card filling the cell's content view (the cell lays it out), and its title label.
    static QWidget* makeCard(QWidget* contentView);
    static QLabel* makeTitleLabel(QWidget* card);
    // Colours `card`, `title` and `inputs` now and at every change of the cell's traits.
    static void follow(QWidget* cell, QWidget* card, QLabel* title, const QList<QWidget*>& inputs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramFormLook(QWidget* cell, QWidget* card, QLabel* title, const QList<QWidget*>& inputs);
    void apply();

    QPointer<QWidget> card_;
    QPointer<QLabel> title_;
    QList<QPointer<QWidget>> inputs_;
};

}  // namespace kuldar
