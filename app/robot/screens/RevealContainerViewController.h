#pragma once

#include "app/ui/screens/AppViewController.h"

#include "app/ui/kit/views/Button.h"

#include <QList>
#include <QPointer>

namespace kuldar {

class RevealMovieScreen;

// "3D Robot Models": a movie of the inside of one of five robots, chosen with the buttons under
// it. The movie screen is the embedded "Reveal" scene; it opens on the rover.
class RevealContainerViewController : public AppViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("RevealContainer");

    explicit RevealContainerViewController(QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override;

    // The movie of a button; none for a button not of this screen.
    QString movieNameForButton(const Button* button) const;
    void robotTapped(Button* button);
    void closeButtonTapped();

    ViewController* revealViewController() const { return revealViewController_; }
    QWidget* containerView() const { return containerView_; }
    Button* qvxButton() const { return qvxButton_; }
    Button* kestButton() const { return kestButton_; }
    Button* kuldarButton() const { return kuldarButton_; }
    Button* ruxelButton() const { return ruxelButton_; }
    Button* zunoButton() const { return zunoButton_; }
    QList<Button*> buttons() const;

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    Button* makeButton(const QString& name, const QString& imageStem, const QString& caption);
    void applyButtonLook();

    QPointer<ViewController> revealViewController_;
    RevealMovieScreen* movieScreen_ = nullptr;
    QWidget* containerView_;
    QPointer<Button> qvxButton_;
    QPointer<Button> kestButton_;
    QPointer<Button> kuldarButton_;
    QPointer<Button> ruxelButton_;
    QPointer<Button> zunoButton_;
};

}  // namespace kuldar
