#pragma once

#include "app/ui/popups/special/ShareDestination.h"

#include <QString>
#include <QVariant>

namespace kuldar {

// One thing handed to the share menu: a file (a QUrl) or a text (a QString). It says what it
// gives each destination (nothing is an invalid QVariant) and the subject a mail takes from it.
class ShareItem {
public:
    virtual ~ShareItem() = default;
    // What the item stands for before a destination is chosen.
    virtual QVariant placeholder() const = 0;
    virtual QVariant itemForActivity(ShareDestination destination) const = 0;
    virtual QString subjectForActivity(ShareDestination) const { return {}; }
};

}  // namespace kuldar
