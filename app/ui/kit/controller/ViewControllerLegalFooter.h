#pragma once

#include "app/ui/kit/controller/LegalFooterText.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kuldar {

class AttributedLabelUrlOpener;
class KuldarIconView;
class ViewController;
struct WebSites;

// The legal footer under the sign-in and class-code screens, and the maker's icon beside it.

// True on a main screen at most 375 points wide.
bool isSmallIphoneScreen(const ViewController& screen);

// Adds the footer at the bottom of `view` (centred, 120 points narrower than the view, or 112 on
// a small screen, 15 points above the bottom on the tablet idiom), with links to the terms, the
// privacy policy and the children's privacy policy on the maker's sites; with a tap action also
// the maker's icon, whose triple click runs it. Returns the footer's link opener, which the
// caller keeps for as long as the footer is shown; none (and nothing added) when a text is
// missing from the string table.
std::unique_ptr<AttributedLabelUrlOpener> addLegalFooterToView(ViewController& screen, QWidget& view,
                                                               std::function<void()> tapAction = {});
// The same with given texts and sites (the texts looked up and the configured sites above).
std::unique_ptr<AttributedLabelUrlOpener> addLegalFooterToView(ViewController& screen, QWidget& view,
                                                               std::function<void()> tapAction,
                                                               const std::optional<LegalFooterText>& text, const WebSites& sites);

// Adds the maker's icon, 40 points square, on the bottom of `view` 20 points inside its trailing
// edge (16 on a small screen); a triple click on it runs `action` on the next turn of the main
// queue. Without an action there is no icon (null).
KuldarIconView* addKuldarIconTo(ViewController& screen, QWidget& view, std::function<void()> action);

}  // namespace kuldar
