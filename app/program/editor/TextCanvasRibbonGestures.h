#pragma once

#include "app/drive/screens/TouchDownGestureRecognizer.h"
#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/LongPressGestureRecognizer.h"
#include "app/platform/PanGestureRecognizer.h"
#include "app/program/editor/TextCanvasRibbonModel.h"

#include <QList>
#include <QRectF>

#include <chrono>
#include <functional>
#include <optional>

namespace kuldar {

// What the text-canvas ribbon does with a finger, without widgets: which key is pressed or
// selected, when the extra row of a held key opens and closes, and which entry a lift picks.
// The bar's widget hands it presses, moves and releases in the bar's coordinates and mirrors
// the key states and the extra row it reports; tests drive it directly on virtual time.
//
// Three recognizers follow every touch together: touch-down (press and lift), long press (held
// 0.2 s, on the main queue) and pan. Every pick closes the row and cancels all three, so one
// touch sequence picks at most one entry.
class TextCanvasRibbonGestures {
public:
    static constexpr double barHeight = 54;
    static constexpr std::chrono::milliseconds holdDuration{200};

    enum class Row { Base, Extra };
    struct KeyRef {
        Row row = Row::Base;
        int index = 0;
        friend bool operator==(const KeyRef&, const KeyRef&) = default;
    };
    // The row of extra keys above the bar while a held key's group is open.
    struct ExtraRow {
        int heldKey = 0;  // index of the base-row key whose group it shows
        QList<TextCanvasRibbonModel> entries;
        QList<unsigned> states;
        double keyWidth = 0;
        QRectF frame;  // where it stands when open, in the bar's coordinates: directly above it
        unsigned firstKeyEdges = 0;
        unsigned edges(int index) const;
        QRectF keyFrame(int index) const;  // in the row's coordinates
    };
    // What the bar's widget mirrors; each may be empty.
    struct Observer {
        std::function<void(KeyRef key, unsigned state)> keyStateChanged;
        std::function<void()> extraRowOpened;     // extraRow() holds the new row
        std::function<void()> extraRowCollapsed;  // the row is gone from extraRow()
        std::function<void(const TextCanvasRibbonModel& entry)> picked;
    };

    explicit TextCanvasRibbonGestures(QList<TextCanvasRibbonModel> characterModels = {});
    TextCanvasRibbonGestures(const TextCanvasRibbonGestures&) = delete;
    TextCanvasRibbonGestures& operator=(const TextCanvasRibbonGestures&) = delete;

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const QList<TextCanvasRibbonModel>& characterModels() const { return characterModels_; }
    void setCharacterModels(QList<TextCanvasRibbonModel> models);
    double barWidth() const { return barWidth_; }
    void setBarWidth(double width) { barWidth_ = width; }
    // Equal widths filling the bar, on whole points so the widgets match the frames exactly.
    QRectF baseKeyFrame(int index) const;

    unsigned state(KeyRef key) const;
    std::optional<KeyRef> selectedView() const { return selectedView_; }
    std::optional<int> longPressedView() const { return longPressedView_; }
    const std::optional<ExtraRow>& extraRow() const { return extraRow_; }
    const TextCanvasRibbonModel* entry(KeyRef key) const;

    // The finger, in the bar's coordinates.
    void press(QPointF location) { recognizers_.touchesBegan(location); }
    void move(QPointF location) { recognizers_.touchesMoved(location); }
    void release(QPointF location) { recognizers_.touchesEnded(location); }
    // The system took the finger away: nothing is picked and the bar goes back to rest.
    void cancelTouches();

    TouchDownGestureRecognizer& touchDownRecognizer() { return touchDownRecognizer_; }
    LongPressGestureRecognizer& longPressRecognizer() { return longPressRecognizer_; }
    PanGestureRecognizer& panGestureRecognizer() { return panGestureRecognizer_; }
    // All three of the bar's recognizers recognize together; nothing else does.
    bool shouldRecognizeSimultaneously(const GestureRecognizer& a, const GestureRecognizer& b) const;

    void handleTap(GestureRecognizer& recognizer);
    void handleLongPress(GestureRecognizer& recognizer);
    void handlePan(GestureRecognizer& recognizer);
    // The finger is more than twice the bar's height below the bar's top.
    bool touchShouldBeDropped(const GestureRecognizer& recognizer) const;

    void setSelectedView(std::optional<KeyRef> key);
    void updateSelectedViewState(unsigned state);
    void buildExtraOptionsRow();
    void collapseExtraOptions();
    void selectItem(const TextCanvasRibbonModel* entry);

private:
    bool isOwnRecognizer(const GestureRecognizer& recognizer) const;
    void setState(KeyRef key, unsigned state);

    QList<TextCanvasRibbonModel> characterModels_;
    QList<unsigned> baseStates_;
    double barWidth_ = 0;
    std::optional<KeyRef> selectedView_;
    std::optional<int> longPressedView_;
    std::optional<ExtraRow> extraRow_;
    Observer observer_;
    TouchDownGestureRecognizer touchDownRecognizer_;
    LongPressGestureRecognizer longPressRecognizer_;
    PanGestureRecognizer panGestureRecognizer_;
    GestureRecognizerGroup recognizers_;
};

}  // namespace kuldar
