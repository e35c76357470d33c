#pragma once

#include "app/ui/kit/bars/NavButtonInfo.h"
#include "app/ui/kit/views/Image.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/VerticalButton.h"

#include <QPointer>

namespace kuldar {

// One entry of a section bar: an icon above a title, made from its NavButtonInfo. Selected, it
// stands on a rounded highlight of the info's colour (on a tablet, with a light strip along the
// leading edge of a main-bar button), shows its selected icon tinted, and a darker title.
//
// Main thread only.
class NavButton : public VerticalButton {
    Q_OBJECT
public:
    static constexpr double highlightRadius = 19;
    static constexpr int whiteBarWidth = 5;
    static constexpr int tabletHighlightTrailingGap = 5;
    static constexpr int highlightTopGap = 7;

    explicit NavButton(const NavButtonInfo& info, QWidget* parent = nullptr);

    const NavButtonInfo& info() const { return info_; }
    std::optional<QString> unselectedImageName() const { return info_.unselectedImageName; }
    std::optional<QString> selectedImageName() const { return info_.selectedImageName; }
    // Present only while selected; the strip only for a main-bar button on a tablet.
    QWidget* backgroundHighlight() const { return backgroundHighlight_; }
    QWidget* whiteBarHighlight() const { return whiteBarHighlight_; }
    double cornerRadius() const { return cornerRadius_; }

    // Selecting again restyles the button afresh (its highlight is made anew, never doubled).
    void setSelected(bool selected) override;
    // Clips the highlight to its rounded corners.
    void roundCorners();

protected:
    // The selected icon follows the interface style; so do the named colours of the title.
    void traitCollectionDidChange() override;
    // Nothing without an image; else a template, tinted black in the dark style, white otherwise.
    virtual void applySelectedImage(const Image& image);

private:
    void updateAppearance();
    void updateIcon();
    void removeHighlights();
    void addBackgroundHighlight();
    void addWhiteBarHighlight();
    void setLabelColor(const QColor& color);
    // The highlight's rounded corners: the trailing pair on a tablet, else the top pair.
    int highlightCorners() const;
    bool isLeftToRight() const;

    NavButtonInfo info_;
    QPointer<QWidget> backgroundHighlight_;
    QPointer<QWidget> whiteBarHighlight_;
    double cornerRadius_ = 0;
};

}  // namespace kuldar
