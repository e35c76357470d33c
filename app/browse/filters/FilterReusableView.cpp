/*
 * Builds the bar's widgets, places them by hand and moves the search through its states. The
 * builder creates the widgets, connects them, hands them over with setOutlets and then calls
 * awakeFromNib, which works on those outlets. The search button and the Return key lead to
 * setSearchState, which restyles the button, sets searchFieldLeading_ and has animateSearchState
 * lay out the row and fade the container. layoutSubviews reads the buttons' hidden flags and
 * searchFieldLeading_, so showing or hiding a button calls for a new layout. Colours are worked
 * out from the current traits when asked for, and applyAppearance puts them on the widgets.
 */
#include "app/browse/filters/FilterReusableView.h"

#include "app/platform/Animator.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>

namespace kuldar {

namespace {

constexpr int margin = 10;
constexpr int spacing = 10;
constexpr int buttonSide = 40;
// The most the sort button gets; layoutSubviews narrows it when the trailing buttons leave less
// room.
constexpr int sortWidth = 200;
constexpr int badgeSide = 18;
constexpr double searchFieldBorderWidth = 1;
constexpr double searchFieldCornerRadius = 4;

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// The sort button's caret sits in the room its trailing inset keeps.
ImageView* addCaret(Button* sort) {
    // A child of the button, so it moves and hides with it. layoutSubviews finds it again by its
    // object name, which must stay the same in both places.
    auto* caret = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("carrot")), sort);
    caret->setObjectName(QStringLiteral("sortCaret"));
    caret->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    caret->resize(14, 14);
    // Clicks on the caret fall through to the sort button beneath it.
    caret->setAttribute(Qt::WA_TransparentForMouseEvents);
    return caret;
}

Button* iconButton(const QString& image, QWidget* parent) {
    auto* button = new Button(parent);
    button->setImage(ImageColor::bundledImageNamed(image));
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

// The order at the end matters: awakeFromNib styles and lays out through the outlets, so
// setOutlets has to come first. The bar is returned without a parent.
QList<QObject*> filterView(QObject*) {
    auto* bar = new FilterReusableView;
    QWidget* content = bar->contentView();
    auto* container = new QWidget(content);
    container->setObjectName(QStringLiteral("filterContainer"));
    auto* sort = new Button(container);
    sort->setObjectName(QStringLiteral("sortButton"));
    sort->setTitleFont(TrovFont::regularTrovFontOfSize(16));
    addCaret(sort);
    auto* filter = iconButton(QStringLiteral("filter"), container);
    filter->setObjectName(QStringLiteral("filterButton"));
    auto* badge = new QWidget(container);
    badge->setObjectName(QStringLiteral("filterCountView"));
    badge->resize(badgeSide, badgeSide);
    // The badge covers a corner of the filter button, so it and its label let clicks through to
    // that button.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* count = new QLabel(badge);
    count->setAlignment(Qt::AlignCenter);
    count->setFont(TrovFont::boldTrovFontOfSize(11));
    count->resize(badgeSide, badgeSide);

    auto* field = new TextField(content);
    field->setObjectName(QStringLiteral("searchTextField"));
    field->setFont(TrovFont::regularTrovFontOfSize(16));
    auto* search = new SolidButton(content);
    search->setObjectName(QStringLiteral("searchButton"));
    search->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("search"))));
    auto* refresh = new RefreshButton(content);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    auto* qr = iconButton(QStringLiteral("qrCode"), content);
    qr->setObjectName(QStringLiteral("qrButton"));
    auto* code = new SolidButton(content);
    code->setObjectName(QStringLiteral("activityCodeButton"));
    code->setImage(ImageColor::bundledImageNamed(QStringLiteral("activityCode")));
    // The filter and QR buttons got this size in iconButton; layoutSubviews counts on one side
    // length for every button.
    for (QWidget* button : std::initializer_list<QWidget*>{search, refresh, code}) button->setFixedSize(buttonSide, buttonSide);

    QObject::connect(sort, &Button::clicked, bar, &FilterReusableView::sortButtonPressed);
    QObject::connect(filter, &Button::clicked, bar, &FilterReusableView::filterButtonPressed);
    QObject::connect(search, &Button::clicked, bar, &FilterReusableView::searchButtonPressed);
    QObject::connect(refresh, &Button::clicked, bar, &FilterReusableView::refreshButtonPressed);
    QObject::connect(qr, &Button::clicked, bar, &FilterReusableView::qrButtonPressed);
    QObject::connect(code, &Button::clicked, bar, &FilterReusableView::activityCodeButtonPressed);
    // Return commits whatever the field holds, even an empty text, whereas the search button
    // closes an empty field. The bar is the context object, so the connection ends with it.
    QObject::connect(field, &QLineEdit::returnPressed, bar, [bar, field] { bar->performSearchWithText(field->text()); });

    bar->setOutlets(sort, filter, qr, search, code, refresh, badge, count, container, field);
    refresh->awakeFromNib();
    bar->awakeFromNib();
    return {bar};
}

}  // namespace

void FilterReusableView::registerNib() { Nib::registerNib(nibName, filterView); }

FilterReusableView::FilterReusableView(QWidget* parent) : CollectionViewCell(parent) { setObjectName(nibName); }

FilterReusableView::~FilterReusableView() {
    // Ended in the destructor's body, while the outlet members still exist for callbacks that
    // reach them through the bar.
    if (fading_) fading_->finish();
}

// Sort, filter and QR share one type, as do search and activity code, so swapped arguments would
// still compile. The members are QPointers and turn null when a widget is deleted, which is why
// the methods test them before use.
void FilterReusableView::setOutlets(Button* sort, Button* filter, Button* qr, SolidButton* search, SolidButton* activityCode,
                                    RefreshButton* refresh, QWidget* countView, QLabel* count, QWidget* container, TextField* field) {
    sortButton_ = sort;
    filterButton_ = filter;
    qrButton_ = qr;
    searchButton_ = search;
    activityCodeButton_ = activityCode;
    refreshButton_ = refresh;
    filterCountView_ = countView;
    filterCount_ = count;
    filterContainer_ = container;
    searchTextField_ = field;
}

void FilterReusableView::awakeFromNib() {
    if (searchTextField_) {
        TextFieldPaddingView::addLeftRightPaddingView(searchTextField_);
        searchTextField_->hide();
    }
    // Sets the QR button's visibility and also gives the row its first layout.
    applyCameraAvailability(Macros::isCameraAPIAvailable());
    if (sortButton_) ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(sortButton_);
    alignSortButton();
    if (searchButton_) {
        // Half the side, 20 of 40, turns the square button into a circle; the badge below gets 9
        // of 18 in the same way.
        searchButton_->setCornerRadius(buttonSide / 2.0);
        searchButton_->setAccessibleName(Macros::trovString(QStringLiteral("Search Content")));
    }
    if (filterButton_) filterButton_->setAccessibleName(Macros::trovString(QStringLiteral("Filter Content")));
    if (qrButton_) qrButton_->setAccessibleName(Macros::trovString(QStringLiteral("Find Content With QR Code")));
    if (activityCodeButton_) {
        activityCodeButton_->setTitle(QString());
        activityCodeButton_->setCornerRadius(buttonSide / 2.0);
    }
    if (filterCountView_) {
        ViewQuadrilateral::makeRounded(filterCountView_, badgeSide / 2.0);
        ViewQuadrilateral::setBackgroundColor(filterCountView_, QColor(TrovColor::quevBlue()));
        // Starts hidden and stays so until a caller shows it through filterCountView().
        filterCountView_->hide();
    }
    if (filterCount_) {
        QPalette palette = filterCount_->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        filterCount_->setPalette(palette);
    }
    applyAppearance();
}

void FilterReusableView::applyCameraAvailability(bool available) {
    if (qrButton_) qrButton_->setHidden(!available);
    // A hidden button gives up its place, so the others close the gap of 50 (side 40 and spacing
    // 10) and the container may widen.
    layoutSubviews();
}

// Leading-aligned with room for the caret on the trailing side, mirrored right to left.
void FilterReusableView::alignSortButton() {
    if (!sortButton_) return;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    sortButton_->setContentHorizontalAlignment(rightToLeft ? Button::ContentHorizontalAlignment::Right
                                                           : Button::ContentHorizontalAlignment::Left);
    // The insets name left and right, not leading and trailing, so they are swapped by hand: 10
    // left and 31 right, or 31 left and 10 right. The caret takes the strip from 8 to 22 off the
    // trailing edge, which leaves 9 between it and the title.
    sortButton_->setContentEdgeInsets(rightToLeft ? EdgeInsets{0, sortTrailingInset, 0, sortLeadingInset}
                                                  : EdgeInsets{0, sortLeadingInset, 0, sortTrailingInset});
}

bool FilterReusableView::isDark() const { return ViewTraits::isDark(this); }

QColor FilterReusableView::searchFieldBackgroundColor() const { return isDark() ? Qt::black : Qt::white; }
// Also the tint of the search button's icon while the search is closed.
QColor FilterReusableView::searchFieldTextColor() const { return isDark() ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray()); }
QColor FilterReusableView::searchFieldBorderColor() const {
    return withAlpha(isDark() ? QColor(TrovColor::quevLightGray()) : QColor(TrovColor::quevDarkGray()), 0.5);
}
QColor FilterReusableView::searchButtonIdleFill() const { return isDark() ? QColor(Qt::black) : QColor(TrovColor::quevLightGray()); }

void FilterReusableView::applyAppearance() {
    if (searchTextField_) {
        const QColor border = searchFieldBorderColor();
        // The border goes in channel by channel because name() without arguments leaves out the
        // alpha, and this colour is half transparent. The two colour names are filled in by one
        // call, the numbers after them in order.
        searchTextField_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: %3px solid rgba(%4, %5, %6, %7); "
                                                       "border-radius: %8px; }")
                                            .arg(searchFieldBackgroundColor().name(), searchFieldTextColor().name())
                                            .arg(searchFieldBorderWidth)
                                            .arg(border.red())
                                            .arg(border.green())
                                            .arg(border.blue())
                                            .arg(border.alphaF())
                                            .arg(searchFieldCornerRadius));
    }
    // In states 1 and 2 the button wears the fill that setSearchState gave it; a change of style
    // must not put the idle colours over it.
    if (searchButton_ && searchState_ == 0) {
        searchButton_->setFillColor(searchButtonIdleFill());
        searchButton_->setTintColor(searchFieldTextColor());
    }
    const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
    if (sortButton_)
        sortButton_->setTitleColor(ColorTable::shared()
                                       .color(QStringLiteral("filterCellTitleColor"), style)
                                       .value_or(isDark() ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray())));
}

bool FilterReusableView::event(QEvent* event) {
    // Show counts as well, so a bar that comes into view takes the traits in force at that moment.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyAppearance();
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Both calls are needed: one mirrors the title's alignment and insets inside the button,
        // the other the positions of the views.
        alignSortButton();
        layoutSubviews();
    }
    return CollectionViewCell::event(event);
}

// Controls in one row: the filter container at the leading side, the buttons at the trailing
// side, the open search field over the container up to the search button. Right to left, the
// row is mirrored.
void FilterReusableView::layoutSubviews() {
    // Example for a width of 400 with all four buttons shown: they start at 350, 300, 250 and 200,
    // and trailing ends at 190. The container gets min(250, 180) = 180 from x = 10, in which sort
    // takes 130, filter starts at 140 and the badge at 162. With only search and refresh shown,
    // trailing ends at 290 and the container reaches its full 250.
    const int width = contentView()->width();
    const int top = (contentView()->height() - buttonSide) / 2;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Takes x as the distance from the leading edge and mirrors it inside a parent of width
    // `within`: in 400, a 40 wide button at 350 lands at 10. So `within` must be the width of the
    // view's own parent. A null view is skipped.
    auto place = [&](QWidget* view, int x, int y, int w, int h, int within) {
        if (view) view->setGeometry(rightToLeft ? within - x - w : x, y, w, h);
    };
    int trailing = width - margin;
    // The order runs from the trailing edge inwards, so search sits outermost.
    for (QWidget* button : std::initializer_list<QWidget*>{searchButton_, refreshButton_, qrButton_, activityCodeButton_}) {
        // isHidden() tells of an explicit hide, so the buttons count even before the window itself
        // is shown.
        if (!button || button->isHidden()) continue;
        trailing -= buttonSide;
        place(button, trailing, top, buttonSide, buttonSide, width);
        trailing -= spacing;
    }
    // trailing already lies one spacing before the last button, so the container keeps its
    // distance from it. The lower bound keeps a very narrow bar from giving a negative width.
    const int containerWidth = std::max(0, std::min(sortWidth + spacing + buttonSide, trailing - margin));
    place(filterContainer_, margin, top, containerWidth, buttonSide, width);
    // When room is short the sort button shrinks, down to 0, while the filter button keeps its
    // full side.
    const int sort = std::max(0, containerWidth - spacing - buttonSide);
    place(sortButton_, 0, 0, sort, buttonSide, containerWidth);
    place(filterButton_, sort + spacing, 0, buttonSide, buttonSide, containerWidth);
    place(filterCountView_, sort + spacing + buttonSide - badgeSide, 0, badgeSide, badgeSide, containerWidth);
    if (sortButton_)
        if (auto* caret = sortButton_->findChild<ImageView*>(QStringLiteral("sortCaret")))
            place(caret, sort - 8 - caret->width(), (buttonSide - caret->height()) / 2, caret->width(), caret->height(), sort);
    // The open field reaches from the leading margin to the first of the trailing buttons.
    const int fieldRight = std::max(margin, trailing);
    // A closed field shrinks to zero width at its trailing end, so it covers nothing even before
    // it is hidden.
    const int fieldLeft = searchFieldLeading_ ? margin : fieldRight;
    place(searchTextField_, fieldLeft, top, std::max(0, fieldRight - fieldLeft), buttonSide, width);
}

// Only stores the term and fills the field: the search state stays as it is and the owner is not
// told.
void FilterReusableView::setSearchTerm(const QString& term) {
    searchTerm_ = term;
    if (searchTextField_) searchTextField_->setText(term);
}

void FilterReusableView::setSearchState(quint64 state) {
    if (state == 0) {
        if (searchButton_) {
            searchButton_->setFillColor(searchButtonIdleFill());
            searchButton_->setTintColor(searchFieldTextColor());
            searchButton_->setSelected(false);
            // State 2 puts the clear image on the selected look; this restores the magnifier for
            // the next opening.
            searchButton_->setImage(ImageColor::bundledImageNamed(searchImageName), Button::Selected);
        }
        searchFieldLeading_ = false;
        if (searchTextField_) searchTextField_->clear();
        // With the field already hidden the new state is just recorded, and no fade or layout
        // starts.
        if (!searchTextField_ || searchTextField_->isHidden()) {
            searchState_ = state;
            return;
        }
    } else {
        if (searchButton_) {
            searchButton_->setFillColor(QColor(TrovColor::quevStudentLightBlue()));
            searchButton_->setSelected(true);
            // Only a committed search gets the clear image; while editing, the button is selected
            // but keeps its search image.
            if (state == 2) {
                searchButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(clearImageName)), Button::Selected);
                searchButton_->setTintColor(QColor(Qt::white));
            }
        }
        searchFieldLeading_ = true;
        // While editing begins, the field is there from the start of the fade. For state 2 the end
        // of the fade makes sure it is shown.
        if (state == 1 && searchTextField_) searchTextField_->show();
    }
    animateSearchState(state);
    searchState_ = state;
}

void FilterReusableView::animateSearchState(quint64 state) {
    // The running fade ends before the alpha is read below, so two fades never pull at the same
    // container and the new one starts from where the last one left it.
    if (fading_) fading_->finish();
    layoutSubviews();
    const double from = filterContainer_ ? ViewQuadrilateral::alpha(filterContainer_) : 1;
    const double to = state == 0 ? 1 : 0;
    AnimationOptions options;
    options.duration = searchAnimationDuration;
    // The callbacks may run after this call has returned, so they hold a guarded pointer and do
    // nothing once the bar is gone.
    QPointer<FilterReusableView> self(this);
    fading_ = Animator::animate(
        options,
        [self, from, to](double progress) {
            // Linear from the present alpha: opening from 1 to 0, a progress of 0.25 gives 0.75.
            // From state 1 to 2 an already faded container stays at 0.
            if (self && self->filterContainer_) ViewQuadrilateral::setAlpha(self->filterContainer_, from + (to - from) * progress);
        },
        [self, state] {
            if (!self || !self->searchTextField_) return;
            // The field is hidden only at the end of the closing fade. State 2 shows it without
            // giving it the focus, as the search is already made.
            self->searchTextField_->setHidden(state == 0);
            if (state == 1) self->searchTextField_->setFocus();
            if (state == 0) self->searchTextField_->clearFocus();
        });
}

void FilterReusableView::performSearchWithText(const QString& text) {
    // The owner hears of the query before the state changes, so searchState() still gives the old
    // value during this call, and a state the owner sets in it is replaced by 2 below.
    if (Filterable* owner = filterDelegate_.get()) owner->searchCommittedWithQuery(text);
    if (searchTextField_) searchTextField_->clearFocus();
    setSearchState(2);
}

void FilterReusableView::willPerformSearch() { performSearchWithText(searchTextField_ ? searchTextField_->text() : QString()); }

bool FilterReusableView::isTouchUpInsideSearchButton(const QPoint& point) const {
    return searchButton_ && searchButton_->geometry().contains(point);
}

bool FilterReusableView::clickInSearchField(const QPoint& point) {
    if (!searchTextField_ || searchTextField_->isHidden() || !searchTextField_->geometry().contains(point)) return false;
    searchTextField_->setFocus(Qt::MouseFocusReason);
    // cursorPositionAt wants the field's own coordinates, while the point comes in those of its
    // parent.
    searchTextField_->setCursorPosition(searchTextField_->cursorPositionAt(searchTextField_->mapFromParent(point)));
    return true;
}

void FilterReusableView::hideActivityCodeButton(bool hidden) {
    if (activityCodeButton_) activityCodeButton_->setHidden(hidden);
    layoutSubviews();
}

void FilterReusableView::hideRefreshButton(bool hidden) {
    if (refreshButton_) refreshButton_->setHidden(hidden);
    layoutSubviews();
}

void FilterReusableView::finishedRefreshing() {
    if (refreshButton_) refreshButton_->endRefreshing();
}

void FilterReusableView::searchButtonPressed() {
    switch (searchState_) {
    case 0: setSearchState(1); break;
    case 1: {
        const QString text = searchTextField_ ? searchTextField_->text() : QString();
        // A field left empty closes without a search. Blanks count as text and are committed.
        if (text.isEmpty()) setSearchState(0);
        else performSearchWithText(text);
        break;
    }
    default:
        setSearchState(0);
        // The empty query tells the owner that the search is over; the bar has already left state
        // 2 by then.
        if (Filterable* owner = filterDelegate_.get()) owner->searchCommittedWithQuery(QString());
        break;
    }
    // Sent after the change, so the owner gets the new state: 1 on opening, 2 on committing, 0 on
    // closing. On a commit or a clear it follows searchCommittedWithQuery.
    if (Filterable* owner = filterDelegate_.get()) owner->searchTappedWithState(searchState_);
}

void FilterReusableView::sortButtonPressed() {
    if (Filterable* owner = filterDelegate_.get()) owner->sortTappedDelegate(sortButton_);
}

void FilterReusableView::filterButtonPressed() {
    if (Filterable* owner = filterDelegate_.get()) owner->filterTappedDelegate(filterButton_);
}

void FilterReusableView::refreshButtonPressed() {
    if (Filterable* owner = filterDelegate_.get()) owner->refreshTappedDelegate(refreshButton_);
}

void FilterReusableView::qrButtonPressed() {
    if (Filterable* owner = filterDelegate_.get()) owner->qrTappedDelegate(qrButton_);
}

void FilterReusableView::activityCodeButtonPressed() {
    Filterable* owner = filterDelegate_.get();
    // The owner is asked first whether it takes this press; if not, the press is dropped.
    if (owner && owner->offersActivityCodeTapped()) owner->activityCodeTappedDelegate();
}

}  // namespace kuldar
