/*
 * Lays out a question and two answer buttons in one row on a blue bar and passes each click on to
 * the delegate. The constructor sets up fonts, styles and connections, and loadFromNib adds the
 * localized texts afterwards. The view remembers no answer, so a second click is reported like the
 * first.
 */
#include "app/ui/alerts/ReviewView.h"

#include "app/platform/StringTable.h"
#include "app/ui/alerts/ReviewDelegate.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QHBoxLayout>
#include <QPainter>

namespace kuldar {

namespace {
// Answers as pills on the bar's blue: the welcome answer filled white, the other outlined.
QString buttonStyle(bool filled) {
    // The colour as "#rrggbb", which a style sheet can read; only the filled style has a place for
    // it.
    const QString blue = QColor(TrovColor::quevBlue()).name();
    return filled ? QStringLiteral("QPushButton { background: white; color: %1; border: none; border-radius: 15px; padding: 0 18px; }").arg(blue)
                  : QStringLiteral("QPushButton { background: transparent; color: white; border: 1px solid white; border-radius: 15px; padding: 0 18px; }");
}
}  // namespace

ReviewView* ReviewView::loadFromNib(QWidget* parent) {
    auto* view = new ReviewView(parent);
    // The texts are set here and not in the constructor, so a view made with the constructor alone
    // has a blank title and blank buttons.
    view->awakeFromNib();
    return view;
}

ReviewView::ReviewView(QWidget* parent)
    : QWidget(parent), titleLabel_(new QLabel(this)), noButton_(new QPushButton(this)), yesButton_(new QPushButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(12);
    // The stretch of 1 gives the title all the spare width, which pushes the two buttons to the
    // far end of the row.
    layout->addWidget(titleLabel_, 1);
    layout->addWidget(noButton_);
    layout->addWidget(yesButton_);
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    titleLabel_->setStyleSheet(QStringLiteral("color: white;"));
    for (QPushButton* button : {noButton_, yesButton_}) {
        button->setFont(TrovFont::mediumTrovFontOfSize(14));
        // Twice the 15px corner radius in buttonStyle, which makes the ends full half circles;
        // change both together.
        button->setFixedHeight(30);
        button->setCursor(Qt::PointingHandCursor);
    }
    noButton_->setStyleSheet(buttonStyle(false));
    yesButton_->setStyleSheet(buttonStyle(true));
    connect(noButton_, &QPushButton::clicked, this, &ReviewView::noButtonTapped);
    connect(yesButton_, &QPushButton::clicked, this, &ReviewView::yesButtonTapped);
}

void ReviewView::awakeFromNib() {
    titleLabel_->setText(localized(QStringLiteral("Enjoying Kuldar Quev?")));
    noButton_->setText(localized(QStringLiteral("No")));
    yesButton_->setText(localized(QStringLiteral("Yes!")));
}

void ReviewView::noButtonTapped() {
    if (delegate_) delegate_->reviewViewDeclineTapped();
}

void ReviewView::yesButtonTapped() {
    if (delegate_) delegate_->reviewViewAcceptTapped();
}

void ReviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The white title and the transparent "No" button have no background of their own and rely on
    // this fill to be readable.
    painter.fillRect(rect(), QColor(TrovColor::quevBlue()));
}

}  // namespace kuldar
