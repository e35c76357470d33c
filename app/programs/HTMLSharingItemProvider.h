#pragma once

#include "app/content/records/ContentModel.h"
#include "app/programs/ProgramShareTexts.h"
#include "app/ui/popups/special/ShareItem.h"

namespace kuldar {

// The HTML share text of a program, for mail only, with the mail's subject.
class HTMLSharingItemProvider : public ShareItem {
public:
    static HTMLSharingItemProvider initWithContent(ContentModelPtr content, bool showOpenFileCopy,
                                                   ProgramShareTexts texts = ProgramShareTexts::fromConfiguration());

    QVariant placeholder() const override;
    QVariant itemForActivity(ShareDestination destination) const override;
    // "Kuldar Quev: A Program was shared with you".
    QString subjectForActivity(ShareDestination destination) const override;

    ContentModelPtr content;
    bool showOpenFileCopy = false;

private:
    HTMLSharingItemProvider(ContentModelPtr shared, bool openFileCopy, ProgramShareTexts texts);
    ProgramShareTexts texts_;
};

}  // namespace kuldar
