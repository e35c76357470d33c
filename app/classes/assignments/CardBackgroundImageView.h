#pragma once

#include "app/ui/kit/views/ImageView.h"

namespace kuldar {

// A card background picture stretched to any size with its edges kept: the corners and borders
// (`capInset` points from each edge) keep their size, only the middle stretches.
class CardBackgroundImageView : public ImageView {
    Q_OBJECT
public:
    static constexpr int capInset = 10;

    explicit CardBackgroundImageView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kuldar
