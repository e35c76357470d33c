#pragma once

#include "app/program/editor/TextCanvasRibbonModel.h"

#include <QStringList>

namespace kuldar::test {

// A key inserting its own text, with extra options made the same way.
inline TextCanvasRibbonModel ribbonKey(const QString& text, std::optional<QStringList> options = std::nullopt) {
    TextCanvasRibbonModel key;
    key.displayString = text;
    key.action = {text, QStringLiteral("insert")};
    if (options) {
        key.extraOptions.emplace();
        for (const QString& option : *options) key.extraOptions->append(ribbonKey(option));
    }
    return key;
}

}  // namespace kuldar::test
