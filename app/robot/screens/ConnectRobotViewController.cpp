/*
 * Shows help on bringing a robot near and charging it, worded for one model or for robots in
 * general. The constructor fills in general texts and pictures, setupWithRobotType picks the
 * model, and viewDidLoad replaces the title, top text and pictures when that model has a row. The
 * model must therefore be set before the view loads: setting it later stores the type but changes
 * nothing on screen. Learn More opens the same help article whatever the model.
 */
#include "app/robot/screens/ConnectRobotViewController.h"

#include "app/analytics/Analytics.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/ConnectionScreenLook.h"
#include "app/ui/kit/controller/LinkOpener.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/popups/factory/PopupLinks.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int pictureHeight = 150;
constexpr int carrotSide = 24;

// Fixes the height alone, leaving the width to the column; the aspect-fit mode keeps the picture's
// proportions within it. The view starts out empty.
ImageView* picture(QWidget* parent, const QString& name, int height) {
    auto* view = new ImageView({}, parent);
    view->setObjectName(name);
    view->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    view->setFixedHeight(height);
    return view;
}

}  // namespace

// The column is laid on scrollContentView_, so that member has to be declared before
// contentColumn_: members are initialised in order of declaration, whatever the order here.
ConnectRobotViewController::ConnectRobotViewController(QWidget* parent)
    : AppViewController(parent), scrollContentView_(new QWidget(this)), contentColumn_(new QVBoxLayout(scrollContentView_)) {
    setObjectName(sceneIdentifier);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scrollContentView_);
    scrollContentView_->setObjectName(QStringLiteral("scrollContentView"));
    contentColumn_->setContentsMargins(30, 24, 30, 24);
    contentColumn_->setSpacing(12);

    topLabel_ = ConnectionScreenLook::makeLabel(scrollContentView_, TrovFont::mediumTrovFontOfSize(17));
    topLabel_->setObjectName(QStringLiteral("topLabel"));
    topLabel_->setText(localized(QStringLiteral("To connect, keep your robot close to the computer.")));
    topImage_ = picture(scrollContentView_, QStringLiteral("topImage"), pictureHeight);
    carrotImage_ = picture(scrollContentView_, QStringLiteral("carrotImage"), carrotSide);
    bottomLabel_ = ConnectionScreenLook::makeLabel(scrollContentView_, TrovFont::regularTrovFontOfSize(15));
    bottomLabel_->setObjectName(QStringLiteral("bottomLabel"));
    bottomLabel_->setText(localized(QStringLiteral("Not showing up? Charge your robot with its USB cable, turn it on and "
                                                   "try again.")));
    bottomImage_ = picture(scrollContentView_, QStringLiteral("bottomImage"), pictureHeight);
    learnMoreButton_ = new QPushButton(localized(QStringLiteral("Learn More")), scrollContentView_);
    learnMoreButton_->setObjectName(QStringLiteral("learnMoreButton"));
    learnMoreButton_->setFlat(true);
    learnMoreButton_->setCursor(Qt::PointingHandCursor);
    learnMoreButton_->setFont(TrovFont::mediumTrovFontOfSize(16));
    learnMoreButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                                        .arg(TrovColor::quevBlue().toQColor().name()));
    connect(learnMoreButton_, &QPushButton::clicked, this, [this] { learnMoreTapped(); });

    contentColumn_->addWidget(topLabel_);
    contentColumn_->addWidget(topImage_);
    contentColumn_->addWidget(carrotImage_);
    contentColumn_->addWidget(bottomLabel_);
    contentColumn_->addWidget(bottomImage_);
    // Takes up the spare height, which keeps the button at the bottom.
    contentColumn_->addStretch(1);
    contentColumn_->addWidget(learnMoreButton_, 0, Qt::AlignHCenter);
    // Comes after both picture views exist, because setImageNames uses them at once.
    setImageNames(QStringLiteral("conn_robotHold"), QStringLiteral("conn_robotUSB"));
    ConnectionScreenLook::applyBackground(this);
}

std::optional<QString> ConnectRobotViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::connectRobotHelp);
}

// Models from RobotTypeTX4 to RobotTypeQVX are taken as they are, which leans on the numeric order
// of the types: a new one placed between them is accepted too. The four types named below reset
// the help to the general one. Anything else keeps the current choice, so such a call after
// RobotTypeTX4 still shows help for RobotTypeTX4.
int ConnectRobotViewController::helpRobotType(int current, int requested) {
    if (requested >= RobotTypeTX4 && requested <= RobotTypeQVX) return requested;
    if (requested == RobotTypeNone || requested == RobotTypeKuldar || requested == RobotTypeRuxel ||
        requested == RobotTypeUnknown)
        return RobotTypeNone;
    return current;
}

void ConnectRobotViewController::setupWithRobotType(int robotType) { robotType_ = helpRobotType(robotType_, robotType); }

void ConnectRobotViewController::setImageNames(const QString& top, const QString& bottom) {
    topImageName_ = top;
    bottomImageName_ = bottom;
    topImage_->setImage(ImageColor::bundledImageNamed(top));
    bottomImage_->setImage(ImageColor::bundledImageNamed(bottom));
}

void ConnectRobotViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    // Drawn as a template so that the grey tint set next gives the picture its colour.
    carrotImage_->setImage(ImageColor::bundledImageNamed(QStringLiteral("carrot"))
                               .withRenderingMode(Image::RenderingMode::AlwaysTemplate));
    ViewTint::set(carrotImage_, TrovColor::fromBytes(carrotGrey, carrotGrey, carrotGrey).toQColor());
    // Null both for no model and for a type without a row; either way the general texts and
    // pictures stay.
    const RobotTypeDictionary* row =
        robotType_ == RobotTypeNone ? nullptr : RobotTypeDictionary::robotTypeDictionaryForType(robotType_);
    if (row) {
        setTitle(localizedFormat(QStringLiteral("Connect %@"), {row->name()}));
        topLabel_->setText(localizedFormat(QStringLiteral("To connect, bring %@ close to the computer."), {row->name()}));
        // An image name of "zuno" gives conn_zunoHold and conn_zunoUSB.
        setImageNames(QStringLiteral("conn_%1Hold").arg(row->imageName()), QStringLiteral("conn_%1USB").arg(row->imageName()));
    } else {
        setTitle(localized(QStringLiteral("Connection Help")));
    }
    setupNavigationBar(*this);
    // Reads the title, so it has to follow setTitle above.
    setNavigationBarTitle(*this, title());
}

void ConnectRobotViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    ConnectionScreenLook::applyBackground(this);
    // Reaches labels at any depth, whereas the button keeps the colour of its style sheet.
    for (QLabel* label : findChildren<QLabel*>()) ConnectionScreenLook::applyTextColor(label);
}

void ConnectRobotViewController::learnMoreTapped() {
    LinkOpener::open(PopupLinks::helpArticle(PopupLinks::connectionHelpArticle), learnMoreButton_);
}

}  // namespace kuldar
