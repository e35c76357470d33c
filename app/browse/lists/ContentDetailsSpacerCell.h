#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include <QString>

namespace kuldar {

// An empty card with rounded bottom corners that closes a detail page's list of cards. The look
// is the layout "ContentDetailsSpacerCell" (registerNib).
class ContentDetailsSpacerCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("contentSpacerCell");

    static void registerNib();
    explicit ContentDetailsSpacerCell(QWidget* parent = nullptr);
    void awakeFromNib() override;

protected:
    void layoutSubviews() override;
};

}  // namespace kuldar
