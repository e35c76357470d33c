#pragma once

#include "app/browse/details/ProgramShareItem.h"

namespace kuldar {

// The plain share text of a program, for every destination but mail (which takes the HTML text).
class NonHTMLSharingItemProvider : public ProgramShareItem {
public:
    static NonHTMLSharingItemProvider initWithContent(ContentModelPtr content, bool showOpenFileCopy,
                                                      ProgramShareTexts texts = ProgramShareTexts::fromConfiguration());

    QVariant placeholder() const override;
    QVariant itemForActivity(ShareDestination destination) const override;

private:
    using ProgramShareItem::ProgramShareItem;
};

}  // namespace kuldar
