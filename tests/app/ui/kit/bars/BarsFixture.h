/*
 * Supplies ready button descriptions for tests of bars and buttons, the sub-level one built from
 * the main-level one so that both share a highlight colour.
 */
#pragma once

#include "tests/app/ui/kit/views/WindowFixture.h"

#include "app/ui/kit/bars/NavButtonInfo.h"

namespace kuldar::test {

// Bars and buttons in a window (see WindowFixture).
class BarsFixture : public WindowFixture {
protected:
    static NavButtonInfo mainInfo(const QString& name, NavButtonId id = NavButtonId::home) {
        // No image names are set, so a test that wants an icon adds them.
        NavButtonInfo info;
        info.name = name;
        info.identifier = id;
        info.highlightColor = QColor(0, 133, 202);
        return info;
    }
    static NavButtonInfo subInfo(const QString& name, NavButtonId id = NavButtonId::workbook) {
        NavButtonInfo info = mainInfo(name, id);
        info.navButtonLevel = NavButtonLevel::subNav;
        return info;
    }
};

}  // namespace kuldar::test
