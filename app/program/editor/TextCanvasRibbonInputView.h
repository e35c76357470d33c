#pragma once

#include "app/program/editor/TextCanvasRibbonModel.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QWidget>

namespace kuldar {

class TextCanvasRibbonLabel;

// One key of the text-canvas ribbon: its entry's text in a large bold label, small grey hints of
// its extra options along the top, divider lines on chosen edges, and colours that follow the
// state the ribbon gives it: 0 normal, 1 selected, 2 pressed. Keys of the base row (always shown)
// and of the extra row (open after a long press) differ only in colours and label offset.
//
// The key builds its content on its first layout pass and keeps it. It never handles the mouse
// itself: the ribbon finds keys by their frames.
class TextCanvasRibbonInputView : public QWidget {
    Q_OBJECT

public:
    enum State : unsigned { Normal = 0, Selected = 1, Pressed = 2 };
    // Edges of a key, as a bit set.
    enum Edge : unsigned { Top = 1, Left = 2, Bottom = 4, Right = 8 };
    struct BorderLine {
        Edge edge;
        QRectF frame;  // in the key's coordinates
    };

    static constexpr double baseFontSize = 15;
    static constexpr double hintFontSize = 10;

    static TextCanvasRibbonInputView* inputViewForBaseRowWithModel(const TextCanvasRibbonModel& model, unsigned borderedEdges);
    static TextCanvasRibbonInputView* inputViewForExtraRowWithModel(const TextCanvasRibbonModel& model, unsigned borderedEdges);
    // A centred label with the text in the font.
    static TextCanvasRibbonLabel* labelWithText(const QString& text, const QFont& font);
    // Dividers are half a point thick on screens of scale 2 or more, one point on others.
    static double lineThicknessForScale(double scale);

    explicit TextCanvasRibbonInputView(QWidget* parent = nullptr);

    const TextCanvasRibbonModel& ribbonTextModel() const { return ribbonTextModel_; }
    void setRibbonTextModel(const TextCanvasRibbonModel& model) { ribbonTextModel_ = model; }
    unsigned edgesToBorder() const { return edgesToBorder_; }
    void setEdgesToBorder(unsigned edges) { edgesToBorder_ = edges; }
    // How far the main label's top sits below the key's top.
    double centerOffset() const { return centerOffset_; }
    void setCenterOffset(double offset) { centerOffset_ = offset; }

    // Colours per state; an invalid colour is ignored, and a state without one gives an invalid
    // colour (no background, the label's colour unchanged).
    void setTextColor(const QColor& color, unsigned state);
    void setBackgroundColor(const QColor& color, unsigned state);
    QColor textColorForState(unsigned state) const { return textColors_.value(state); }
    QColor backgroundColorForState(unsigned state) const { return backgroundColors_.value(state); }

    unsigned state() const { return state_; }
    void setState(unsigned state);

    // Made on the first layout pass; the container only when the entry has extra options.
    TextCanvasRibbonLabel* inputCharacterLabel() const { return inputCharacterLabel_; }
    QWidget* extraOptionsContainer() const { return extraOptionsContainer_; }
    QList<TextCanvasRibbonLabel*> hintLabels() const { return hintLabels_; }
    QList<BorderLine> borderLines() const;

    // Builds the content on the first pass, then places it for the key's present size.
    void layoutSubviews();
    void addBorders();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static TextCanvasRibbonInputView* makeKey(const TextCanvasRibbonModel& model, unsigned borderedEdges, bool baseRow);
    void buildContent();
    void buildExtraOptions();
    void placeContent();

    TextCanvasRibbonModel ribbonTextModel_;
    unsigned edgesToBorder_ = 0;
    double centerOffset_ = 0;
    unsigned state_ = Normal;
    QMap<unsigned, QColor> textColors_;
    QMap<unsigned, QColor> backgroundColors_;
    TextCanvasRibbonLabel* inputCharacterLabel_ = nullptr;
    QWidget* extraOptionsContainer_ = nullptr;
    QList<TextCanvasRibbonLabel*> hintLabels_;
    QList<Edge> borderEdges_;
    double lineThickness_ = 1;
};

}  // namespace kuldar
