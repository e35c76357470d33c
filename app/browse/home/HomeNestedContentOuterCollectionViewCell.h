#pragma once

#include "app/browse/home/NestedContentOuterCollectionViewCell.h"

#include <QPointer>

namespace kuldar {

class Button;

// The row cell of the home page: the row's strip with a left and a right arrow that page it by
// the cards in view, each arrow hidden while its end of the strip shows. It never lets the strip
// scroll the page and never passes display calls to the row controller, so a home row shows the
// first page of its data source only. Main thread only.
class HomeNestedContentOuterCollectionViewCell : public NestedContentOuterCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("HomeNestedContentOuterCell");
    static constexpr int arrowWidth = 32;
    static constexpr int arrowHeight = 64;

    explicit HomeNestedContentOuterCollectionViewCell(QWidget* parent = nullptr);

    Button* leftPageButton() const;
    Button* rightPageButton() const;

    // Scrolling of the strip is never enabled, whatever the caller says.
    void setupWithModel(const NestedModel& model, NavContainerDelegate* navContainerDelegate, int itemIndex,
                        bool enableScrolling = false) override;
    // Pink arrows on odd rows, purple on even ones.
    virtual void setupPageButtonsWithItemIndex(int itemIndex);
    virtual void updatePageButtons();
    void pressedLeftPageButton();
    void pressedRightPageButton();

    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

    void awakeFromNib() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void displayChanged(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath, bool showing);
    void scrollLater(const IndexPath& target, bool toRightEdge);
    void placeButtons();

    QPointer<Button> leftPageButton_;
    QPointer<Button> rightPageButton_;
};

}  // namespace kuldar
