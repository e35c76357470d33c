#include "app/ui/popups/screens/ScrollingTextViewController.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/ScrollView.h"
#include "link/platform/MainQueue.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// The screen's layout: the text view filling it, the text in the application's body font with
// room around it.
QTextEdit* makeTextView(QWidget* screen) {
    auto* view = new QTextEdit(screen);
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setFont(TrovFont::regularTrovFontOfSize(14));
    view->document()->setDocumentMargin(16);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The page follows the window's style as the rest of the application does: the platform's
    // palette is light only.
    NamedColorRole::follow(view, QPalette::Base, QStringLiteral("cardViewBackgroundColor"));
    NamedColorRole::follow(view, QPalette::Text, QStringLiteral("popupTitleColor"));
    ScrollView::useKitScrollBars(*view);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

}  // namespace

ScrollingTextViewController::ScrollingTextViewController(QWidget* parent) : AppViewController(parent) {}

void ScrollingTextViewController::setTextView(QTextEdit* textView) {
    textView_ = textView;
    if (textView_) textView_->setPlainText(text_.value_or(QString()));
}

void ScrollingTextViewController::setDisplayText(const QString& text) {
    text_ = text;
    if (textView_) textView_->setPlainText(text);
}

void ScrollingTextViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setTextView(makeTextView(this));
    setupNavigationBar(*this);
    QPointer<ScrollingTextViewController> self = this;
    MainQueue::shared().post([self] {
        if (!self || !self->textView_) return;
        self->textView_->horizontalScrollBar()->setValue(0);
        self->textView_->verticalScrollBar()->setValue(0);
    });
}

}  // namespace kuldar
