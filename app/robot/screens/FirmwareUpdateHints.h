#pragma once

#include <QStringList>

#include <functional>

namespace kuldar {

// The facts the firmware update screen tells while it waits, and which comes next: a uniformly
// drawn one, never the one just shown.
class FirmwareUpdateHints {
public:
    // A number below the bound, uniformly drawn.
    using Draw = std::function<unsigned(unsigned bound)>;

    // The six facts in their order, in the user's language.
    static QStringList hintMessages();

    explicit FirmwareUpdateHints(Draw draw = {});

    const QStringList& messages() const { return messages_; }
    unsigned hintIndex() const { return hintIndex_; }
    const QString& current() const { return messages_.at(hintIndex_); }
    // Draws again until the index differs from the current one, keeps it and gives its fact.
    const QString& next();

private:
    QStringList messages_;
    unsigned hintIndex_ = 0;
    Draw draw_;
};

}  // namespace kuldar
