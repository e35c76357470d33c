/*
 * Builds the alert card, fills it and presents it. The class constructors go through made(), which
 * lays out empty labels and a button row, then stores the actions and the style; texts, fonts and
 * buttons wait for viewDidLoad(). showFromViewController() finds the rectangle the card grows
 * from, makes a fresh pop-out delegate, loads the view, measures the card and presents it. That
 * order matters: loading hands the dismiss block to the delegate, and measuring needs the labels
 * filled.
 */
#include "app/ui/alerts/GenericAlertViewController.h"

#include "app/platform/Window.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/GenericAlertButtonContainer.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// A constructor's work: the card for the message (plain or attributed), then its actions and style.
template <typename Message>
GenericAlertViewController* made(const QString& title, Message message, GenericAlertViewController::DismissBlock dismissBlock,
                                 AlertActionPtr primary, AlertActionPtr cancel, unsigned style) {
    // Message is either a QString or a document pointer, and its type picks the constructor here.
    auto* alert = new GenericAlertViewController(title, message, std::move(dismissBlock));
    alert->setPrimaryAction(std::move(primary));
    alert->setCancelAction(std::move(cancel));
    alert->setAlertStyle(style);
    return alert;
}

// The message font for the runs of an attributed message that name no font of their own; a run
// set in a font of its own (a bold heading, an address in the title face) keeps it, and every run
// keeps its colours.
void applyFontToUnstyledRuns(QTextDocument& text, const QFont& font) {
    // One of these properties is enough for a run to count as styled. A run that is only coloured
    // does not count, so it gets the message font.
    const auto styled = [](const QTextCharFormat& format) {
        for (const int property : {QTextFormat::FontFamilies, QTextFormat::FontPointSize, QTextFormat::FontWeight, QTextFormat::FontItalic})
            if (format.hasProperty(property)) return true;
        return false;
    };
    QList<std::pair<int, int>> unstyled;  // taken first: formatting a run splits and joins the runs
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run)
            if (!styled(run.fragment().charFormat())) unstyled.append({run.fragment().position(), run.fragment().length()});
    QTextCharFormat format;
    format.setFont(font);
    for (const auto& [position, length] : std::as_const(unstyled)) {
        QTextCursor cursor(&text);
        cursor.setPosition(position);
        // KeepAnchor leaves the anchor at the run's start, so the cursor selects the run: position
        // 6 and length 5 select 6 to 11.
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        // Merging changes only the font properties; setting the format instead would wipe the
        // run's colours.
        cursor.mergeCharFormat(format);
    }
    text.setDefaultFont(font);
}

}  // namespace

GenericAlertViewController* GenericAlertViewController::singleButtonAlertControllerWithTitle(const QString& title,
                                                                                            const QString& message,
                                                                                            DismissBlock dismissBlock,
                                                                                            AlertActionPtr primaryAction) {
    // The null pointer is the cancel action: this card has only its primary button.
    return made(title, message, std::move(dismissBlock), std::move(primaryAction), nullptr, GenericAlertStyleSideBySide);
}

GenericAlertViewController* GenericAlertViewController::singleButtonAlertControllerWithTitle(
    const QString& title, const QTextDocument* attributedMessage, DismissBlock dismissBlock, AlertActionPtr primaryAction) {
    return made(title, attributedMessage, std::move(dismissBlock), std::move(primaryAction), nullptr,
                GenericAlertStyleSideBySide);
}

GenericAlertViewController* GenericAlertViewController::genericAlertControllerWithTitle(const QString& title,
                                                                                       const QString& message,
                                                                                       DismissBlock dismissBlock,
                                                                                       AlertActionPtr primaryAction,
                                                                                       AlertActionPtr cancelAction) {
    return made(title, message, std::move(dismissBlock), std::move(primaryAction), std::move(cancelAction),
                GenericAlertStyleSideBySide);
}

GenericAlertViewController* GenericAlertViewController::genericAlertControllerWithTitle(
    const QString& title, const QTextDocument* attributedMessage, DismissBlock dismissBlock, AlertActionPtr primaryAction,
    AlertActionPtr cancelAction) {
    return made(title, attributedMessage, std::move(dismissBlock), std::move(primaryAction), std::move(cancelAction),
                GenericAlertStyleSideBySide);
}

GenericAlertViewController* GenericAlertViewController::stackedButtonAlertControllerWithTitle(const QString& title,
                                                                                             const QString& message,
                                                                                             DismissBlock dismissBlock,
                                                                                             AlertActionPtr primaryAction,
                                                                                             AlertActionPtr cancelAction) {
    // The path is that of the side by side alerts; only the style value differs.
    return made(title, message, std::move(dismissBlock), std::move(primaryAction), std::move(cancelAction),
                GenericAlertStyleStacked);
}

GenericAlertViewController* GenericAlertViewController::stackedButtonAlertControllerWithTitle(
    const QString& title, const QTextDocument* attributedMessage, DismissBlock dismissBlock, AlertActionPtr primaryAction,
    AlertActionPtr cancelAction) {
    return made(title, attributedMessage, std::move(dismissBlock), std::move(primaryAction), std::move(cancelAction),
                GenericAlertStyleStacked);
}

GenericAlertViewController::GenericAlertViewController(const QString& title, const QString& message, DismissBlock dismissBlock,
                                                       QWidget* parent)
    : ModalViewController(parent), dismissBlock_(std::move(dismissBlock)), headerText_(title), bodyText_(message) {
    buildCard();
}

GenericAlertViewController::GenericAlertViewController(const QString& title, const QTextDocument* attributedMessage,
                                                       DismissBlock dismissBlock, QWidget* parent)
    : ModalViewController(parent), dismissBlock_(std::move(dismissBlock)), headerText_(title) {
    // The clone has no parent and belongs to this alert, so the caller may delete its own document
    // afterwards, and the fonts applied in showMessage() do not reach it. A null document leaves
    // the alert without a message.
    if (attributedMessage) attributedBodyText_.reset(attributedMessage->clone());
    buildCard();
}

GenericAlertViewController::~GenericAlertViewController() = default;

// The card's layout, top to bottom: title, message, what a variant adds, buttons. The side
// margins make both labels W - 40 wide; the bottom margin is 10 less than the top one, since the
// card is 10 higher than its content.
void GenericAlertViewController::buildCard() {
    // The alert is its own transitioning delegate and offers the pop-out delegate through
    // ownTransitioningDelegate(). Each showing replaces that inner delegate, so this needs setting
    // only once.
    setTransitioningDelegate(this);
    setModalPresentationStyle(PresentationStyle::Custom);
    headerLabel_ = new QLabel(this);
    headerLabel_->setObjectName(QStringLiteral("headerLabel"));
    bodyLabel_ = new QLabel(this);
    bodyLabel_->setObjectName(QStringLiteral("bodyLabel"));
    for (QLabel* label : {headerLabel_, bodyLabel_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    extras_ = new QVBoxLayout;
    extras_->setSpacing(12);
    buttonContainer_ = new GenericAlertButtonContainer(this);
    buttonContainer_->setObjectName(QStringLiteral("buttonContainer"));

    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(labelMargin, 20, labelMargin, 10);
    card->setSpacing(0);
    card->addWidget(headerLabel_);
    card->addSpacing(10);
    card->addWidget(bodyLabel_);
    // With no extras, this 14 and the 6 below them leave 20 between the message and the buttons.
    card->addSpacing(14);
    card->addLayout(extras_);
    card->addSpacing(6);
    card->addWidget(buttonContainer_);
    // The stretch takes the height beyond the content, which keeps the rows at the top and leaves
    // the spare 10 under the buttons.
    card->addStretch(1);
}

void GenericAlertViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    headerLabel_->setText(headerText_);
    headerLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    // An empty label takes no height, as the platform's labels do.
    if (headerText_.isEmpty()) headerLabel_->setFixedHeight(0);
    showMessage();
    // The pop-out's dismiss block is the alert's: the delegate carries it into every presentation
    // controller it makes (showFromViewController).
    if (modalTransitioningDelegate_) modalTransitioningDelegate_->dismissBlock = dismissBlock_;
    setupButtonView();
    // Gives the labels their first colours; later calls come from event(). The method is virtual,
    // and from here, unlike from the constructor, the call reaches a variant's override.
    styleDidChange();
}

// Attributed text is preferred; with neither text the label is pinned to zero height. An
// attributed message takes the message font only where it names none.
void GenericAlertViewController::showMessage() {
    const QFont font = TrovFont::regularTrovFontOfSize(14);
    if (attributedBodyText_) {
        // The label gets its text as HTML made from the document, so the fonts must be in the
        // document before toHtml() runs.
        applyFontToUnstyledRuns(*attributedBodyText_, font);
        bodyLabel_->setTextFormat(Qt::RichText);
        bodyLabel_->setText(attributedBodyText_->toHtml());
    } else if (!bodyText_.isEmpty()) {
        // Left to itself, QLabel guesses the format; naming it shows a message that looks like
        // markup just as it was typed.
        bodyLabel_->setTextFormat(Qt::PlainText);
        bodyLabel_->setText(bodyText_);
    } else {
        bodyLabel_->setFixedHeight(0);
    }
    bodyLabel_->setFont(font);
}

void GenericAlertViewController::styleDidChange() {
    const std::optional<TrovColor> text = TrovColor::popupTitleColor();
    // HexArgb keeps the colour's alpha: opaque red becomes #ffff0000. Without a title colour the
    // string stays empty, which clears the style sheets below.
    const QString color = text ? QColor(*text).name(QColor::HexArgb) : QString();
    for (QLabel* label : {headerLabel_, bodyLabel_})
        label->setStyleSheet(color.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(color));
    // paintEvent() asks for the card colour at each painting, so a repaint is all the background
    // needs.
    update();
}

bool GenericAlertViewController::event(QEvent* event) {
    // Restyling does not consume the event; the base class gets it in either case.
    if (ViewTraits::isTraitChange(event)) styleDidChange();
    return ModalViewController::event(event);
}

// The card is painted here, rounded at 4 points; the corners outside it show the dimming.
void GenericAlertViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cardCornerRadius, cardCornerRadius);
    const std::optional<TrovColor> color = TrovColor::cardViewBackgroundColor();
    // Without a card colour the palette's window colour fills the card.
    painter.fillPath(card, color ? QColor(*color) : palette().color(QPalette::Window));
}

int GenericAlertViewController::cardWidthForWindowWidth(double windowWidth) {
    // A window 320 wide gives 0.9 x 320 = 288; one 400 wide would give 360 and is held at 300.
    return static_cast<int>(std::floor(std::min(windowShare * windowWidth, maximumWidth)));
}

void GenericAlertViewController::updatePreferredContentSize() {
    const Window* key = Window::keyWindow();
    // Without a key window the width counts as 0, and so does the card's.
    const int width = cardWidthForWindowWidth(key ? key->width() : 0);
    QLayout* card = layout();
    // Drops the sizes the layout has cached, so that the measure below follows the present texts,
    // fonts and buttons.
    card->invalidate();
    // Labels that wrap make the height depend on the width, so the height is asked for at the
    // card's width. The plain minimum height serves a layout where nothing wraps. Both totals
    // include the margins.
    const int fitted = card->hasHeightForWidth() ? card->totalHeightForWidth(width) : card->totalMinimumSize().height();
    // In a window 400 wide, content 150 high gives a card of 300 by 160.
    setPreferredContentSize(QSize(width, static_cast<int>(std::floor(fitted + 10.0))));
}

void GenericAlertViewController::showFromViewController(ViewController* controller, QObject* sender) {
    // With nothing to present from, the alert that will never show goes.
    if (!controller) {
        // An alert already on screen belongs to its presentation and is left alone. deleteLater()
        // waits for the event loop, so the caller's pointer holds until control returns there.
        if (!isPresented()) deleteLater();
        return;
    }
    QRect start;
    // A null sender, or one that is not a widget, gives null here and so the middle of the
    // controller.
    const auto* view = qobject_cast<QWidget*>(sender);
    if (view) {
        // The corner goes through global coordinates because the sender may sit at any depth or
        // under another parent: a sender at (500, 300) on the screen and a controller at (100, 50)
        // give (400, 250).
        start = QRect(controller->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
    } else {
        const QRect frame = controller->geometry();
        // A rectangle without size, so the card grows out of a point.
        start = QRect(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2, 0, 0);
    }
    // Each showing gets a delegate of its own; the assignment frees the one from an earlier
    // showing.
    modalTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    modalTransitioningDelegate_->startingRect = start;
    modalTransitioningDelegate_->targetSize = QSize(0, 0);
    // Set here as well as in viewDidLoad(), which does not run again when a loaded alert is shown
    // a second time.
    modalTransitioningDelegate_->dismissBlock = dismissBlock_;
    loadViewIfNeeded();
    updatePreferredContentSize();
    controller->setDefinesPresentationContext(false);
    controller->present(this, true);
}

void GenericAlertViewController::showFromRootOrModalViewControllerWithSender(QObject* sender) {
    // The topmost screen serves as the presenting controller. Without one the alert has no
    // presentation to own it, so it deletes itself.
    if (ViewController* top = rootOrModalViewController()) showFromViewController(top, sender);
    else deleteLater();
}

}  // namespace kuldar
