/*
 * Gathers in one call the layout registrations for the content lists' filter bar, header, cards,
 * footer and state cells. Each class keeps its own builder, as ContentDetailsSpacerCell does under
 * its class identifier, so a change to one layout needs no change here.
 */
#include "app/browse/lists/ContentListLayouts.h"

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/filters/MultiSelectHeaderView.h"
#include "app/browse/lists/ButtonFooterCollectionViewCell.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/browse/lists/SignInRequiredCollectionViewCell.h"

namespace kuldar {

void ContentListLayouts::registerAll() {
    FilterReusableView::registerNib();
    MultiSelectHeaderView::registerNib();
    LoadingCollectionViewCell::registerNib();
    EmptyCollectionViewCell::registerNib();
    SignInRequiredCollectionViewCell::registerNib();
    ContentCardNibs::registerNibs();
    ButtonFooterCollectionViewCell::registerNib();
    ContentDetailsSpacerCell::registerNib();
}

}  // namespace kuldar
