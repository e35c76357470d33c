/*
 * Builds the plain text anew from the content on each request and gives mail an invalid QVariant,
 * the mirror image of the HTML provider.
 */
#include "app/browse/details/NonHTMLSharingItemProvider.h"

namespace kuldar {

NonHTMLSharingItemProvider NonHTMLSharingItemProvider::initWithContent(ContentModelPtr content, bool showOpenFileCopy,
                                                                       ProgramShareTexts texts) {
    return NonHTMLSharingItemProvider(std::move(content), showOpenFileCopy, std::move(texts));
}

// Null content gives an empty string instead of being dereferenced.
QVariant NonHTMLSharingItemProvider::placeholder() const { return content ? texts_.plainText(*content) : QString(); }

QVariant NonHTMLSharingItemProvider::itemForActivity(ShareDestination destination) const {
    if (destination == ShareDestination::Mail) return {};
    return placeholder();
}

}  // namespace kuldar
