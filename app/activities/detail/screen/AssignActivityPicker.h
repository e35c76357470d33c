#pragma once

#include "app/content/classes/ClassModel.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace kuldar {

class AssignActivityDelegate;

// The card in which a teacher picks the classes to assign an activity to, as the activity's
// screen sets it up after the scene registry made it: the classroom screens register their card
// under sceneIdentifier, so the activity screens link none of them.
class AssignActivityPicker {
public:
    static inline const QString sceneIdentifier = QStringLiteral("AssignActivity");

    virtual ~AssignActivityPicker() = default;

    virtual const ClassList& classList() const = 0;
    virtual void setClassList(ClassList classes) = 0;
    virtual void setDelegate(AssignActivityDelegate* delegate) = 0;
    // The card's size over a screen of that size, tall enough for the classes it lists.
    virtual QSize popupSizeOver(const QSizeF& screenSize) const = 0;
};

}  // namespace kuldar
