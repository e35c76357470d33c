#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QString>

namespace kuldar {

class ImageView;
class PhotoAsset;

// One square of the photo grid: the item's picture fitted into it. Until the picture has come,
// and when the file cannot be read, it shows the placeholder picture.
class AccessibleAssetPickerCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("AccessibleAssetPickerCollectionViewCell");
    // The size the picture is asked for (fitted into it, never enlarged).
    static constexpr int targetSize = 1024;

    explicit AccessibleAssetPickerCollectionViewCell(QWidget* parent = nullptr);

    // Asks for the asset's picture; a picture asked for earlier that comes later is dropped.
    void configureWithAsset(const PhotoAsset& asset);

    ImageView* displayImageView() const { return displayImageView_; }
    // The asset whose picture the cell shows or waits for.
    QString localIdentifier() const { return localIdentifier_; }
    // Whether the cell shows the asset's own picture (not the placeholder).
    bool showsPicture() const { return showsPicture_; }

    static QImage placeholderPicture();

protected:
    bool event(QEvent* event) override;

private:
    void applyStyle();

    ImageView* displayImageView_;
    QString localIdentifier_;
    quint64 request_ = 0;
    bool showsPicture_ = false;
};

}  // namespace kuldar
