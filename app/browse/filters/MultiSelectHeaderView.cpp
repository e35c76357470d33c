/*
 * Lays out the multi-select bar and slides it between the bottom and the top of its container.
 * registerNib stores the builder that make later runs. show, hide and remove set pin_ through
 * animate, which turns the pin into a target geometry and moves the header there. An event filter
 * on the container puts the header back on its pin after a resize, and the header's own resize
 * events place the label and buttons. Presses are passed to the delegate, if one is set.
 */
#include "app/browse/filters/MultiSelectHeaderView.h"

#include "app/platform/Animator.h"
#include "app/platform/StringFormat.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>

namespace kuldar {

namespace {

constexpr int margin = 16;
constexpr int buttonSide = 40;

QList<QObject*> multiSelectHeader(QObject*) {
    auto* header = new MultiSelectHeaderView;
    auto* label = new QLabel(header);
    label->setObjectName(QStringLiteral("numberOfSelectItemsLabel"));
    label->setFont(TrovFont::boldTitleTrovFontOfSize(18));
    label->setAlignment(Qt::AlignCenter);
    auto* cancel = new Button(header);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("close"))));
    cancel->setTintColor(QColor(Qt::white));
    cancel->setAccessibleName(Macros::trovString(QStringLiteral("Cancel")));
    auto* remove = new Button(header);
    remove->setObjectName(QStringLiteral("deleteButton"));
    remove->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("trash"))));
    remove->setTintColor(QColor(Qt::white));
    remove->setAccessibleName(Macros::trovString(QStringLiteral("Delete")));
    QObject::connect(cancel, &Button::clicked, header, &MultiSelectHeaderView::cancelPressed);
    QObject::connect(remove, &Button::clicked, header, &MultiSelectHeaderView::deletePressed);
    // The outlets have to be set before awakeFromNib, which colours the label and writes its first
    // text through them.
    header->setOutlets(label, cancel, remove);
    header->awakeFromNib();
    return {header};
}

}  // namespace

void MultiSelectHeaderView::registerNib() { Nib::registerNib(nibName, multiSelectHeader); }

MultiSelectHeaderView* MultiSelectHeaderView::make() {
    const std::optional<Nib> nib = Nib::nibWithNibName(nibName);
    if (!nib) return nullptr;
    QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
    // takeFirst removes the header from the list, so the qDeleteAll below frees only the other
    // objects. The header comes back without a parent and belongs to the caller until addToView
    // gives it one.
    auto* header = objects.isEmpty() ? nullptr : qobject_cast<MultiSelectHeaderView*>(objects.takeFirst());
    qDeleteAll(objects);
    return header;
}

MultiSelectHeaderView::MultiSelectHeaderView(QWidget* parent) : QWidget(parent) {
    setObjectName(nibName);
    ViewQuadrilateral::setBackgroundColor(this, QColor(TrovColor::quevBlue()));
}

MultiSelectHeaderView::~MultiSelectHeaderView() {
    // A slide still held is finished before the members go, because its steps move this widget.
    if (sliding_) sliding_->finish();
}

void MultiSelectHeaderView::setOutlets(QLabel* label, Button* cancel, Button* remove) {
    label_ = label;
    cancelButton_ = cancel;
    deleteButton_ = remove;
}

void MultiSelectHeaderView::awakeFromNib() {
    // Read once here, and heightForContent and layoutContent build on it: an inset of 24 makes the
    // header 24 + 56 = 80 high.
    topInset_ = Macros::heightForTitleBar();
    if (label_) {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label_->setPalette(palette);
    }
    // Writes the current count into the label, so it has a text before the owner sets a number.
    setNumberOfSelectedItems(numberOfSelectedItems_);
    resize(width(), heightForContent());
}

int MultiSelectHeaderView::heightForContent() const { return int(topInset_) + rowHeight; }

void MultiSelectHeaderView::setNumberOfSelectedItems(qint64 count) {
    numberOfSelectedItems_ = count;
    if (label_) label_->setText(formatString(Macros::trovString(QStringLiteral("%d Selected")), {count}));
}

void MultiSelectHeaderView::addToView(QWidget* container) {
    if (!container) return;
    // The filter has to leave the old container before the new one is set, since parentWidget() is
    // the only link to it.
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    setParent(container);
    container->installEventFilter(this);
    pin_ = Pin::Bottom;
    setGeometry(pinnedGeometry());
    // setParent hides a widget, so it is shown again here. The qualified call is needed because
    // show() in this class only starts the slide.
    QWidget::show();
    raise();
    show();
}

QRect MultiSelectHeaderView::pinnedGeometry() const {
    const QWidget* container = parentWidget();
    if (!container) return geometry();
    const int height = heightForContent();
    // A pin of None counts as the bottom. In a container 600 high, a header of 80 sits at 520 for
    // the bottom and at 0 for the top.
    const int top = pin_ == Pin::Top ? 0 : container->height() - height;
    return {0, top, container->width(), height};
}

void MultiSelectHeaderView::show() {
    animate([this] { pin_ = Pin::Top; }, {});
}

// Only the pin moves; the header stays a child of its container and is not hidden as a widget.
void MultiSelectHeaderView::hide() {
    animate([this] { pin_ = Pin::Bottom; }, {});
}

void MultiSelectHeaderView::remove(std::function<void()> completion) {
    QPointer<MultiSelectHeaderView> self(this);
    animate([this] { pin_ = Pin::Bottom; },
            [self, completion = std::move(completion)] {
                // The header may be destroyed before the slide ends; the caller's completion still
                // runs then. The filter is removed while the parent is known, and QWidget::hide is
                // named in full because hide() would start another slide.
                if (self) {
                    if (self->parentWidget()) self->parentWidget()->removeEventFilter(self);
                    self->QWidget::hide();
                    self->setParent(nullptr);
                    self->deleteLater();
                }
                if (completion) completion();
            });
}

void MultiSelectHeaderView::animate(std::function<void()> changes, std::function<void()> completion) {
    // The earlier slide is finished first so that two do not move the header at once. The changes
    // then run before the target is read, because pinnedGeometry depends on the pin they set.
    if (sliding_) sliding_->finish();
    if (changes) changes();
    const QRect from = geometry();
    const QRect to = pinnedGeometry();
    AnimationOptions options;
    options.duration = animationDuration;
    options.curve = AnimationCurve::Spring;
    options.springDamping = 1.0;
    options.springVelocity = 1.0;
    QPointer<MultiSelectHeaderView> self(this);
    sliding_ = Animator::animate(
        options,
        [self, from, to](double progress) {
            if (!self) return;
            // Only the vertical position is interpolated; width and height take their final values
            // from the first step. From 520 to 0, a progress of 0.25 gives 520 - 130 = 390.
            self->setGeometry(QRect(from.x(), int(from.y() + (to.y() - from.y()) * progress), to.width(), to.height()));
        },
        std::move(completion));
}

void MultiSelectHeaderView::cancelPressed() {
    if (MultiSelectHeaderViewDelegate* owner = delegate_.get()) owner->multiSelectViewDidCancel();
}

void MultiSelectHeaderView::deletePressed() {
    if (MultiSelectHeaderViewDelegate* owner = delegate_.get()) owner->multiSelectViewDidDelete(deleteButton_);
}

// The pins follow the container's size.
bool MultiSelectHeaderView::eventFilter(QObject* watched, QEvent* event) {
    // During a slide the resize is left alone, as setting the geometry here would make the header
    // jump ahead of the animation.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !(sliding_ && !sliding_->isFinished()))
        setGeometry(pinnedGeometry());
    return QWidget::eventFilter(watched, event);
}

void MultiSelectHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void MultiSelectHeaderView::layoutContent() {
    // Centres the buttons in the row below the inset: an inset of 24 gives 24 + (56 - 40) / 2 =
    // 32.
    const int top = int(topInset_) + (rowHeight - buttonSide) / 2;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int leading = margin;
    // At a width of 400 the buttons stand at 16 and 400 - 16 - 40 = 344, and a right-to-left
    // layout swaps them.
    const int trailing = width() - margin - buttonSide;
    if (cancelButton_) cancelButton_->setGeometry(rightToLeft ? trailing : leading, top, buttonSide, buttonSide);
    if (deleteButton_) deleteButton_->setGeometry(rightToLeft ? leading : trailing, top, buttonSide, buttonSide);
    // The label fills the space between the buttons, 400 - 2 * 56 = 288 at that width; below 112
    // it is held at 0 rather than going negative.
    if (label_) label_->setGeometry(margin + buttonSide, int(topInset_), std::max(0, width() - 2 * (margin + buttonSide)), rowHeight);
}

}  // namespace kuldar
