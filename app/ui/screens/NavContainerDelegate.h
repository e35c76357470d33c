#pragma once

#include <QVariant>

namespace kuldar {

// How the content screens embedded in the main navigation container steer it: start a QR-code
// scan, or jump to a section (and one of its sub-sections) by the buttons' identifiers.
class NavContainerDelegate {
public:
    virtual ~NavContainerDelegate() = default;
    virtual void pressedQRButton(const QVariant& sender) = 0;
    // `subId` 0: only the main section.
    virtual void jumpToSection(int mainId, int subId) = 0;
};

// A screen the container embeds and that steers it: the content lists, the nested content pages
// and the student screens take the container through this when the container wires them.
class NavContainerClient {
public:
    virtual ~NavContainerClient() = default;
    virtual void setNavContainerDelegate(NavContainerDelegate* delegate) = 0;
};

// A section screen with tabs of its own (a teacher's or a parent's Activities and Programs): the
// container brings one of its pages to the front where another section has a sub-section bar.
class PagedSectionClient {
public:
    virtual ~PagedSectionClient() = default;
    // The page made from the scene comes to the front; false when no page is.
    virtual bool showPageForScene(const QString& scene) = 0;
};

}  // namespace kuldar
