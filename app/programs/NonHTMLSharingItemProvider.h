#pragma once

#include "app/content/records/ContentModel.h"
#include "app/programs/ProgramShareTexts.h"
#include "app/ui/popups/special/ShareItem.h"

namespace kuldar {

// The plain share text of a program, for every destination but mail (which takes the HTML text).
class NonHTMLSharingItemProvider : public ShareItem {
public:
    static NonHTMLSharingItemProvider initWithContent(ContentModelPtr content, bool showOpenFileCopy,
                                                      ProgramShareTexts texts = ProgramShareTexts::fromConfiguration());

    QVariant placeholder() const override;
    QVariant itemForActivity(ShareDestination destination) const override;

    ContentModelPtr content;
    bool showOpenFileCopy = false;

private:
    NonHTMLSharingItemProvider(ContentModelPtr shared, bool openFileCopy, ProgramShareTexts texts);
    ProgramShareTexts texts_;
};

}  // namespace kuldar
