#pragma once

#include <QList>
#include <QPointF>

#include <functional>

namespace kuldar {

class GestureRecognizer;

// The gesture recognizers of one view, in the order the view added them. The view hands every
// touch to the group, which passes it to each recognizer in that order. Two recognizers of the
// group recognize at the same time only when the simultaneity rule allows it (by default none
// do): a recognizer that begins stops the others that are still waiting, and fails itself when
// another one's gesture is already under way.
//
// The recognizers are not owned; one that is destroyed leaves the group. Main thread only.
class GestureRecognizerGroup {
public:
    using SimultaneityRule = std::function<bool(const GestureRecognizer&, const GestureRecognizer&)>;

    GestureRecognizerGroup() = default;
    ~GestureRecognizerGroup();
    GestureRecognizerGroup(const GestureRecognizerGroup&) = delete;
    GestureRecognizerGroup& operator=(const GestureRecognizerGroup&) = delete;

    void add(GestureRecognizer& recognizer);
    void remove(GestureRecognizer& recognizer);
    const QList<GestureRecognizer*>& recognizers() const { return recognizers_; }
    void setSimultaneityRule(SimultaneityRule rule) { rule_ = std::move(rule); }

    void touchesBegan(QPointF location);
    void touchesMoved(QPointF location);
    void touchesEnded(QPointF location);
    void touchesCancelled();

private:
    friend class GestureRecognizer;

    bool mayBegin(GestureRecognizer& beginning);
    bool simultaneous(const GestureRecognizer& a, const GestureRecognizer& b) const { return rule_ && rule_(a, b); }
    void forEach(const std::function<void(GestureRecognizer&)>& deliver);

    QList<GestureRecognizer*> recognizers_;
    SimultaneityRule rule_;
};

}  // namespace kuldar
