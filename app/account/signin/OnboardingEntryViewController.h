#pragma once

#include "app/ui/screens/AppViewController.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kuldar {

class AttributedLabelUrlOpener;
class Button;
class ScrollView;

// What the entry screens before any sign-in share: a click anywhere outside a control ends
// editing; the legal footer, whose maker's icon switches the "No User Data" mode on and then
// opens the main screens without a sign-in; the help popup and the activity-code button; the
// scroll to the top on every appearance; white cards with rounded corners and a light shadow,
// and pill buttons on them.
class OnboardingEntryViewController : public AppViewController {
    Q_OBJECT
public:
    static constexpr double cardCornerRadius = 9;
    static constexpr double cardShadowOpacity = 0.2;
    static inline const QString helpTitle = QStringLiteral("Which Option Should I Choose?");

    ~OnboardingEntryViewController() override;

    ScrollView* scrollView() const { return scrollView_; }
    // The scroll view's content, which carries the footer.
    QWidget* scrollContentView() const { return scrollContent_; }
    AttributedLabelUrlOpener* urlOpener() const { return urlOpener_.get(); }
    NoUserDataPopupService* noUserDataPopup() const { return noUserDataPopup_; }

    void dismissKeyboard();
    void didTapAtKuldarIcon();

protected:
    explicit OnboardingEntryViewController(QWidget* parent = nullptr);

    // The footer on `host` (none: no footer) and the "No User Data" service.
    void setUpFooterAndNoUserData(QWidget* host);
    // The help button's content on the trailing side; the activity-code button's look.
    void setUpHelpAndActivityCode(Button* help, Button* activityCode);
    // The help popup with the screen's text, over the key window.
    static void showHelp(const QString& text);
    void scrollToTop();
    // Rounded, shadowed cards with pill buttons; missing ones are skipped.
    static void styleCards(const QList<QWidget*>& cards, const QList<Button*>& buttons);

    // The screen's column inside the scroll view, above the footer's room.
    QWidget* column() const { return column_; }
    // A help button ("?") and an activity-code button on a row at the column's top.
    QWidget* makeTopRow(Button*& help, Button*& activityCode);
    static QWidget* makeCard(QWidget* parent);
    static Button* makePillButton(const QString& title, const QColor& fill, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;

private:
    ScrollView* scrollView_;
    QWidget* scrollContent_;
    QWidget* column_;
    std::unique_ptr<AttributedLabelUrlOpener> urlOpener_;
    QPointer<NoUserDataPopupService> noUserDataPopup_;
};

}  // namespace kuldar
