/*
 * Styles the bar of the navigation stack a screen belongs to, and puts a title label on the
 * screen's own navigation item. The bar functions copy the current appearance, change some fields
 * and set it back, so fields they do not touch keep their values. The short forms pick the colour
 * with colorForNavigationBar and pass it to the `With` forms.
 */
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"

#include "app/platform/NavigationBar.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"

namespace kuldar {

namespace {

// Null for a screen outside a navigation stack, so callers have to check the result before using
// it.
NavigationBar* barOf(const ViewController& screen) {
    UINavigationController* stack = screen.navigationController();
    return stack ? stack->navigationBar() : nullptr;
}

// Title labels this file made are replaced, not piled up, when a screen sets its title again.
const char* const titleLabelName = "kuldar::NavigationBarTitleLabel";

}  // namespace

void setupNavigationBar(ViewController& screen) { setupNavigationBarWith(screen, colorForNavigationBar(screen)); }

void setupNavigationBarWith(ViewController& screen, const QColor& color) {
    NavigationBar* bar = barOf(screen);
    if (!bar) return;
    // `look` is a copy: the bar takes the changes only with setAppearance. The tint is set on the
    // bar itself, apart from the appearance.
    NavigationBarAppearance look = bar->appearance();
    look.backgroundColor = color;
    look.titleFont = TrovFont::boldTitleTrovFontOfSize(17);
    look.titleColor = QColor(Qt::white);
    bar->setAppearance(look);
    bar->setTintColor(QColor(Qt::white));
}

// Style and login type are read at the time of the call and nothing here watches them, so the bar
// has to be updated again after either changes.
TrovColor colorForNavigationBar(const ViewController& screen) {
    if (screen.traitCollection().userInterfaceStyle == InterfaceStyle::Dark) return TrovColor::quevDarkGray();
    return NavSectionLoginType::current().studentAccentColor();
}

void updateNavigationBarBackgroundColor(ViewController& screen) {
    updateNavigationBarBackgroundColorWith(screen, colorForNavigationBar(screen));
}

void updateNavigationBarBackgroundColorWith(ViewController& screen, const QColor& color) {
    NavigationBar* bar = barOf(screen);
    if (!bar) return;
    NavigationBarAppearance look = bar->appearance();
    look.backgroundColor = color;
    bar->setAppearance(look);
}

// A widget always clips its children to its bounds, so the bar needs no clipping of its own here.
void hideNavigationControllerBackground(ViewController& screen) {
    NavigationBar* bar = barOf(screen);
    if (!bar) return;
    // The title font is not set here, so the bar keeps the one it had.
    NavigationBarAppearance look = bar->appearance();
    look.backgroundColor = QColor(Qt::transparent);
    look.titleColor = QColor(Qt::white);
    bar->setAppearance(look);
    bar->setTintColor(QColor(Qt::white));
}

// Makes a new label on each call and schedules the one from an earlier call for deletion, so a
// returned pointer should not be kept beyond the next call for the same screen.
Label* setNavigationBarTitle(ViewController& screen, const std::optional<QString>& title) {
    NavigationItem* item = screen.navigationItem();
    // Read before setTitleView puts the new label in its place; afterwards the item would return
    // the new one.
    QWidget* previous = item->titleView();
    auto* label = new Label(&screen);
    label->hide();  // the bar shows it when the screen is on top
    label->setObjectName(QLatin1String(titleLabelName));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setWordWrap(false);
    label->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setAlignment(Qt::AlignCenter);
    if (title) label->setText(*title);
    // Comes after the font and the text, since the size follows from both.
    label->adjustSize();
    item->setTitleView(label);
    // The object name marks labels made here, so a title view the screen supplied itself is not
    // deleted. deleteLater waits for the event loop, which lets a handler still running on the old
    // label return first.
    if (previous && previous->objectName() == QLatin1String(titleLabelName)) previous->deleteLater();
    return label;
}

}  // namespace kuldar
