/*
 * Builds a screen that embeds a movie screen above a row of five robot buttons and turns a tap
 * into a movie name for the embedded screen. The constructor lays out the container and the row;
 * viewDidLoad fills the container, gives the buttons their look and taps the first one in code.
 * The films table ties the parts together: the object name a button gets at construction is the
 * key by which a tap later finds its movie. The picture stem travels on the button as a property,
 * because the look is built again whenever the traits change.
 */
#include "app/robot/screens/RevealContainerViewController.h"

#include "app/analytics/Analytics.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringTable.h"
#include "app/robot/screens/ChooseRobotConnectionCollectionViewCell.h"
#include "app/robot/screens/ConnectionScreenLook.h"
#include "app/robot/screens/RevealMovieScreen.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// The width is an upper limit and the height is fixed; the button backgrounds are drawn at this
// size too.
constexpr QSize buttonSize{150, 56};
// The narrowest a button gets when the five share a narrow drawer: its picture and caption still
// show whole.
constexpr int narrowestButton = 96;
// The height at which a picture shows, whatever its pixel size.
constexpr double pictureSide = 36;

// The model's picture scaled to fit the button.
Image fitted(const Image& picture) {
    // An empty picture goes back unchanged, since a height of 0 would give a scale of 0.
    if (picture.isNull() || picture.pixels().height() <= 0) return picture;
    // The second argument is the scale, in pixels per unit of layout: a picture 108 pixels high
    // gets 108 / 36 = 3 and shows 36 high.
    return Image(picture.pixels(), picture.pixels().height() / pictureSide);
}

// The button field is both the object name and the lookup key of movieNameForButton. The imageStem
// is completed with "White" or "Black" to name a picture. The constructor picks entries by index,
// so reordering the table means changing those indexes as well.
struct Film {
    const char* button;
    const char* imageStem;
    const char* caption;
    const char* movie;
};

// The buttons in their order on screen, with the movie each plays.
constexpr Film films[] = {
    {"qvxButton", "QVX", "QVX", "inside_qvx"},      {"kestButton", "kest", "KEST", "inside_kest"},
    {"kuldarButton", "trov", "TROV", "inside_trov"}, {"ruxelButton", "ruxel", "Ruxel", "inside_ruxel"},
    {"zunoButton", "zuno", "Zuno", "inside_zuno"},
};

}  // namespace

RevealContainerViewController::RevealContainerViewController(QWidget* parent)
    : AppViewController(parent), containerView_(new QWidget(this)) {
    setObjectName(sceneIdentifier);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    containerView_->setObjectName(QStringLiteral("containerView"));
    (new QVBoxLayout(containerView_))->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the movie the spare height, while the buttons keep their fixed one.
    column->addWidget(containerView_, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    qvxButton_ = makeButton(films[0].button, films[0].imageStem, films[0].caption);
    kestButton_ = makeButton(films[1].button, films[1].imageStem, films[1].caption);
    kuldarButton_ = makeButton(films[2].button, films[2].imageStem, films[2].caption);
    ruxelButton_ = makeButton(films[3].button, films[3].imageStem, films[3].caption);
    zunoButton_ = makeButton(films[4].button, films[4].imageStem, films[4].caption);
    // buttons() reads the five members, so they must all be set before this loop.
    for (Button* button : buttons()) row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
    // The bar item holds its handler apart from this screen, so the handler checks a guarded
    // pointer that turns null when the screen is deleted.
    QPointer<RevealContainerViewController> self(this);
    auto* close = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(), [self] {
        if (self) self->closeButtonTapped();
    });
    close->setObjectName(QStringLiteral("closeButton"));
    navigationItem()->setRightItems({close});
    ConnectionScreenLook::applyBackground(this);
}

// Makes one button with its fixed traits only; colours and pictures depend on the light or dark
// style and come from applyButtonLook.
Button* RevealContainerViewController::makeButton(const QString& name, const QString& imageStem, const QString& caption) {
    auto* button = new Button(this);
    button->setObjectName(name);
    // Kept on the button so that applyButtonLook can name the pictures again without the films
    // table.
    button->setProperty("imageStem", imageStem);
    button->setTitle(caption);
    button->setTitleFont(TrovFont::mediumTrovFontOfSize(15));
    // The five share the row: in a drawer narrower than five whole buttons they narrow together
    // rather than lie over one another.
    button->setFixedHeight(buttonSize.height());
    // Five of these and four gaps of 12 need 528 across, against 798 at full width.
    button->setMinimumWidth(narrowestButton);
    button->setMaximumWidth(buttonSize.width());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setTitleEdgeInsets(EdgeInsets{0, 8, 0, 0});
    ViewQuadrilateral::makeRounded(button, ChooseRobotConnectionCollectionViewCell::cornerRadius);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QAbstractButton::clicked, this, [this, button] { robotTapped(button); });
    return button;
}

// Left to right, in the order of the films table; the constructor fills the row from this list.
QList<Button*> RevealContainerViewController::buttons() const {
    return {qvxButton_.data(), kestButton_.data(), kuldarButton_.data(), ruxelButton_.data(), zunoButton_.data()};
}

std::optional<QString> RevealContainerViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::reveal);
}

void RevealContainerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    ViewController* reveal = Storyboard::main().instantiateViewControllerWithIdentifier(RevealMovieScreen::sceneIdentifier);
    revealViewController_ = reveal;
    // The same object seen through its movie interface. It is null when the scene holds a class
    // without that interface, and taps then change only the selection.
    movieScreen_ = dynamic_cast<RevealMovieScreen*>(reveal);
    addChildViewController(reveal, containerView_);
    applyButtonLook();
    // Opens on the first film and marks its button. This has to follow the assignment of
    // movieScreen_, or the movie name would be dropped.
    robotTapped(qvxButton_);
    setupNavigationBar(*this);
    setTitle(localized(QStringLiteral("3D Robot Models")));
    // Reads the title back, so setTitle must come first.
    setNavigationBarTitle(*this, title());
}

// Compares the object name with the films table and also requires this screen as parent, so a
// button of the same name elsewhere gives an empty string, as null does.
QString RevealContainerViewController::movieNameForButton(const Button* button) const {
    if (!button) return {};
    for (const Film& film : films)
        if (button->objectName() == QLatin1String(film.button) && button->parent() == this) return QString::fromLatin1(film.movie);
    return {};
}

// A button without a movie leaves the current one as it is, but still clears the selection, since
// none of the five equals it.
void RevealContainerViewController::robotTapped(Button* button) {
    const QString movie = movieNameForButton(button);
    if (!movie.isEmpty() && movieScreen_) movieScreen_->setMovieName(movie);
    for (Button* each : buttons()) each->setSelected(each == button);
}

void RevealContainerViewController::closeButtonTapped() { dismiss(true); }

// Background and button pictures are chosen for one interface style, so both are made again when
// it may have changed.
void RevealContainerViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    ConnectionScreenLook::applyBackground(this);
    applyButtonLook();
}

// At rest a card with the picture in the caption's shade (dark in the light style, white on the
// dark card of the dark style), selected the light blue one with the white picture.
void RevealContainerViewController::applyButtonLook() {
    const bool dark = traitCollection().userInterfaceStyle == InterfaceStyle::Dark;
    // Drawn at the full button size, even when the row has narrowed the buttons.
    const QRectF bounds(QPointF(0, 0), QSizeF(buttonSize));
    // White stands in when the palette has no card colour, as a dark grey does for the text below.
    const QColor card = TrovColor::cardViewBackgroundColor().value_or(TrovColor::fromBytes(255, 255, 255)).toQColor();
    const QColor blue = TrovColor::quevStudentLightBlue().toQColor();
    const QColor text = TrovColor::filterCellTitleColor().value_or(TrovColor::fromBytes(51, 51, 51)).toQColor();
    for (Button* button : buttons()) {
        const QString stem = button->property("imageStem").toString();
        button->setBackgroundImage(ImageColor::backgroundImageForSize(bounds, card), Button::Normal);
        button->setBackgroundImage(ImageColor::backgroundImageForSize(bounds, blue), Button::Selected);
        // Pressing a selected button is a state of its own; giving it the selected look keeps the
        // button from changing while it is held down.
        button->setBackgroundImage(ImageColor::backgroundImageForSize(bounds, blue),
                                   Button::State(Button::Selected | Button::Highlighted));
        const Image white = fitted(ImageColor::bundledImageNamed(stem + QStringLiteral("White")));
        // With the stem "kest" this shows "kestWhite" in the dark style and "kestBlack" otherwise.
        button->setImage(dark ? white : fitted(ImageColor::bundledImageNamed(stem + QStringLiteral("Black"))), Button::Normal);
        button->setImage(white, Button::Selected);
        button->setImage(white, Button::State(Button::Selected | Button::Highlighted));
        button->setTitleColor(text, Button::Normal);
        button->setTitleColor(QColor(Qt::white), Button::Selected);
        button->setTitleColor(QColor(Qt::white), Button::State(Button::Selected | Button::Highlighted));
    }
}

}  // namespace kuldar
