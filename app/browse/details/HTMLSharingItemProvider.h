#pragma once

#include "app/browse/details/ProgramShareItem.h"

namespace kuldar {

// The HTML share text of a program, for mail only, with the mail's subject.
class HTMLSharingItemProvider : public ProgramShareItem {
public:
    static HTMLSharingItemProvider initWithContent(ContentModelPtr content, bool showOpenFileCopy,
                                                   ProgramShareTexts texts = ProgramShareTexts::fromConfiguration());

    QVariant placeholder() const override;
    QVariant itemForActivity(ShareDestination destination) const override;
    // "Kuldar Quev: A Program was shared with you".
    QString subjectForActivity(ShareDestination destination) const override;

private:
    using ProgramShareItem::ProgramShareItem;
};

}  // namespace kuldar
