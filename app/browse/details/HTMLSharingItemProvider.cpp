/*
 * Builds the HTML text anew from the content on each request, and gives an invalid QVariant to
 * destinations other than mail.
 */
#include "app/browse/details/HTMLSharingItemProvider.h"

namespace kuldar {

HTMLSharingItemProvider HTMLSharingItemProvider::initWithContent(ContentModelPtr content, bool showOpenFileCopy, ProgramShareTexts texts) {
    return HTMLSharingItemProvider(std::move(content), showOpenFileCopy, std::move(texts));
}

// Without content this is an empty string, still a valid QVariant, unlike the refusal below.
QVariant HTMLSharingItemProvider::placeholder() const { return content ? texts_.htmlText(*content, showOpenFileCopy) : QString(); }

QVariant HTMLSharingItemProvider::itemForActivity(ShareDestination destination) const {
    if (destination != ShareDestination::Mail) return {};
    return placeholder();
}

QString HTMLSharingItemProvider::subjectForActivity(ShareDestination) const { return ProgramShareTexts::htmlSubject(); }

}  // namespace kuldar
