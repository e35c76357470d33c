/*
 * Runs the form for one media item, with a footer lying over its bottom edge. Publishing goes from
 * publishPressed, which checks the item, through the validator to uploadMedia and on to uploaded,
 * which closes the screen; a failed upload leaves it open. The Cancel button and the popout's
 * dismissal share cancelTapped, which asks first. Scrolling, a change of the scroll range and a
 * resize end in updateFooterView, which sets the footer's look from how much of the form is still
 * below the visible part.
 */
#include "app/activities/media/UploadMediaViewController.h"

#include "app/activities/media/UploadMediaFooterFade.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ActivityModel.h"
#include "app/content/ContentManager.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/programs/form/UploadMediaDataSource.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScrollBar>

#include <cmath>

namespace kuldar {

namespace {

// Shared by the activity and the progress in uploadMedia, so both show the same words.
QString savingText() { return localized(QStringLiteral("Saving Media...")); }

SolidButton* footerButton(const QString& name, const QString& title, const QColor& fill, const QColor& text, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setObjectName(name);
    button->setTitle(localized(title));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    button->setTitleColor(text);
    button->setFillColor(fill);
    button->setCornerRadius(UploadMediaViewController::cornerRadius);
    return button;
}

}  // namespace

UploadMediaViewController::UploadMediaViewController(QWidget* parent) : ProgramEditingViewController(parent) {
    setObjectName(sceneIdentifier);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    // Built before the scroll bar is connected, since updateFooterView works on the footer's
    // views.
    buildFooter();
    connect(collectionView()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFooterView(); });
    // The range changes when the form grows, shrinks or is laid out anew, which moves its end
    // without any scrolling.
    connect(collectionView()->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateFooterView(); });
}

UploadMediaViewController::~UploadMediaViewController() = default;

void UploadMediaViewController::buildFooter() {
    footerContainer_ = new QWidget(this);
    footerContainer_->setObjectName(QStringLiteral("footerContainer"));
    footerWhiteOutView_ = new QWidget(footerContainer_);
    footerWhiteOutView_->setObjectName(QStringLiteral("footerWhiteOutView"));
    footerWhiteOutView_->setAutoFillBackground(true);
    cancelButton_ = footerButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"), TrovColor::quevLightGray(), TrovColor::quevBlack(),
                                 footerContainer_);
    publishButton_ = footerButton(QStringLiteral("publishButton"), QStringLiteral("Publish"), TrovColor::quevBlue(), Qt::white, footerContainer_);
    auto* row = new QHBoxLayout(footerContainer_);
    row->setContentsMargins(10, 10, 10, 11);
    row->setSpacing(10);
    row->addWidget(cancelButton_);
    row->addWidget(publishButton_);
    connect(cancelButton_, &SolidButton::clicked, this, [this] { cancelTapped(cancelButton_); });
    connect(publishButton_, &SolidButton::clicked, this, [this] { publishPressed(publishButton_); });
}

// Takes 90% of the presenter's width and 95% of its height, up to 400 by 550, rounded down. A
// presenter of 1000 by 600 gives 400 by 550; one of 400 by 500 gives 360 by 475.
QSize UploadMediaViewController::preferredContentSizeFor(const QSize& presenting) {
    return {int(std::floor(std::min(0.9 * presenting.width(), 400.0))), int(std::floor(std::min(0.95 * presenting.height(), 550.0)))};
}

// `distance` is how much of the form lies below the visible part; it is negative when the form
// ends above the bottom edge. From fadeDistance upwards the footer is fully white, below that the
// alpha falls in proportion, so half of fadeDistance gives 0.5. A form without height yet gets the
// full look.
UploadMediaViewController::FooterLook UploadMediaViewController::footerLookFor(double distance, double contentHeight) {
    FooterLook look{1, 0};
    if (contentHeight <= 0) return look;
    if (distance < fadeDistance) look.alpha = std::max(distance, 0.0) / fadeDistance;
    // At the end of the form the footer turns clear and the form gets space below it: 3 at a
    // distance of 0, 13 at -10. This comes after the fade because it replaces the alpha set there.
    if (distance < 2) look = {0, std::abs(distance - 3)};
    return look;
}

// Dismissing the popout thus asks the same question as the Cancel button. The block may outlive
// the screen, so it holds it weakly.
void UploadMediaViewController::adoptPopoutDismissal(ModalTransitioningDelegate& transitioning) {
    QPointer<UploadMediaViewController> self(this);
    transitioning.dismissBlock = [self] {
        if (self) self->cancelTapped(nullptr);
    };
}

std::optional<QString> UploadMediaViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::addMedia); }

// Follows the presenter, so that opening the form does not bring in a rotation rule of its own;
// without a presenter it may rotate.
bool UploadMediaViewController::shouldAutorotate() const {
    const ViewController* presenter = presentingViewController();
    return presenter ? shouldAutorotateOf(presenter) : true;
}

InterfaceOrientationMask UploadMediaViewController::supportedInterfaceOrientations() const {
    const ViewController* presenter = presentingViewController();
    return presenter ? supportedInterfaceOrientationsOf(presenter) : defaultOrientations();
}

void UploadMediaViewController::viewDidLoad() {
    ProgramEditingViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewLayer::of(this).setMasksToBounds(true);
    // Takes the program and isSelfAssigned_ as they are now, so both have to be set before the
    // view loads.
    uploadDataSource_ = UploadMediaDataSource::initWithCollectionView(collectionView(), program(), this, isSelfAssigned_);
    // The same height as the container layoutFooter lays over the form, and set before the reload
    // so that the first filling already knows it.
    uploadDataSource_->setFooterHeight(footerHeight);
    collectionView()->reloadData();
}

void UploadMediaViewController::viewWillAppear(bool animated) {
    ProgramEditingViewController::viewWillAppear(animated);
    // The size depends on the presenter, so it is worked out on each appearance and left alone
    // when there is none.
    if (const ViewController* presenter = presentingViewController()) setPreferredContentSize(preferredContentSizeFor(presenter->size()));
}

void UploadMediaViewController::resizeEvent(QResizeEvent* event) {
    ProgramEditingViewController::resizeEvent(event);
    layoutFooter();
}

// The footer lies over the bottom of the form; the fade sits on top of it, made on the first
// layout.
void UploadMediaViewController::layoutFooter() {
    // This local hides QWidget::height(), hence the this->height() in the next line.
    const int height = int(footerHeight);
    footerContainer_->setGeometry(0, this->height() - height, width(), height);
    footerWhiteOutView_->setGeometry(footerContainer_->rect());
    // Behind the two buttons, which share its parent, or it would cover them.
    footerWhiteOutView_->lower();
    if (!gradientLayer_) gradientLayer_ = new UploadMediaFooterFade(this);
    gradientLayer_->setGeometry(0, footerContainer_->y() - int(fadeHeight), width(), int(fadeHeight));
    footerContainer_->raise();
    gradientLayer_->raise();
    // A resize changes the visible height and so the distance to the form's end.
    updateFooterView();
}

void UploadMediaViewController::updateFooterView() {
    CollectionView* grid = collectionView();
    if (!grid || !footerWhiteOutView_) return;
    const double contentHeight = grid->widget() ? grid->widget()->height() : 0;
    const double visible = grid->viewport()->height();
    // With 1000 of content, 600 visible and an offset of 300, 100 is still below.
    const double distance = contentHeight - (visible + grid->contentOffset().y());
    const FooterLook look = footerLookFor(distance, contentHeight);
    footerAlpha_ = look.alpha;
    // New margins lay the form out again, which can come back here through the scroll bar's
    // signals, so they are set just when the spacing changes.
    if (bottomSpacing_ != look.bottomSpacing) {
        bottomSpacing_ = look.bottomSpacing;
        layout()->setContentsMargins(0, 0, 0, int(std::lround(bottomSpacing_)));
    }
    QPalette colors = footerWhiteOutView_->palette();
    colors.setColor(QPalette::Window, QColor::fromRgbF(1, 1, 1, float(footerAlpha_)));
    footerWhiteOutView_->setPalette(colors);
    if (gradientLayer_) gradientLayer_->setOpacity(footerAlpha_);
}

// --- Publishing ---

void UploadMediaViewController::publishPressed(QObject* sender) {
    // Without a program nothing happens. The checks run in order and stop at the first thing
    // missing, so the user is told of the media before the title.
    const ProgramModelPtr& media = program();
    if (!media) return;
    const std::shared_ptr<PHAssetInfo>& asset = media->assetInfo();
    if (!asset || asset->mediaPreviewUrl().isEmpty()) {
        showMissing(QStringLiteral("No Media"), QStringLiteral("You haven't attached any media."));
        return;
    }
    if (media->title().value_or(QString()).isEmpty()) {
        showMissing(QStringLiteral("No Media Title"), QStringLiteral("You haven't added a media title."));
        return;
    }
    // The answer may come after the screen has been deleted. An invalid item ends here without a
    // message from this screen.
    QPointer<UploadMediaViewController> self(this);
    UploadContentValidator::validateContentModel(media, this, sender, [self](bool valid) {
        if (self && valid) self->uploadMedia();
    });
}

// Takes the untranslated texts and looks them up itself, so callers must not localize them first.
void UploadMediaViewController::showMissing(const QString& title, const QString& message) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(localized(title), localized(message), UIAlertController::Style::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, publishButton_, true);
}

void UploadMediaViewController::uploadMedia() {
    // Takes the keyboard focus away from the form's input fields before the upload starts.
    setFocus();
    startActivityWithText(*this, savingText());
    QPointer<UploadMediaViewController> self(this);
    const HudProgress progress(*this, savingText());
    ContentManager& manager = ContentManager::sharedInstance();
    // An empty identifier counts as none: the media is then uploaded by itself, not to an
    // activity.
    const std::optional<QString> activityId = activity_ ? activity_->identifier() : std::nullopt;
    QFuture<QJsonValue> upload = activityId && !activityId->isEmpty()
                                     ? manager.uploadMediaToActivity(*activityId, *program(), progress.callback())
                                     : manager.uploadMedia(*program(), progress.callback());
    Futures::handleToEnd(
        upload, this,
        [self, progress](const QJsonValue&) {
            // Ended ahead of the check on self, so the progress does not depend on the screen
            // still being there.
            progress.end();
            if (self) self->uploaded();
        },
        [self, progress](const Error& error) {
            progress.end();
            if (self) showError(*self, error);
        });
}

void UploadMediaViewController::uploaded() {
    stopActivity(*this);
    QVariantMap properties;
    const std::optional<QString> type = Analytics::word(&PropertyKey::type);
    const std::optional<QString> media = Analytics::word(&PropertyValue::media);
    // The type goes along just when both words are known; the event itself is tracked either way.
    if (type && media) properties.insert(*type, *media);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::workUploaded), properties);
    dismiss(true);
}

// The sender is ignored, as the popout passes none; the question is attached to the Cancel button
// in both cases. The screen closes after the user confirms, and until then the form stays as it
// is.
void UploadMediaViewController::cancelTapped(QObject*) {
    QPointer<UploadMediaViewController> self(this);
    showDestructiveAlertWithTitle(QString(), localized(QStringLiteral("Are you sure you want to discard your media?")),
                                  localized(QStringLiteral("Discard Media")), cancelButton_, [self] {
                                      if (self) self->dismiss(true);
                                  });
}

}  // namespace kuldar
