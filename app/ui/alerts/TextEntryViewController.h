#pragma once

#include "app/ui/alerts/TextEntryConfiguration.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;

namespace kuldar {

class TextEntryFieldValidator;
class TextEntryTextView;

// A dialog that asks for one piece of text (a program name, a caption, a short answer): a card
// with a title, an optional message, a one-line field or a multi-line box, an error line, a
// cancel and a confirm button, and optionally rename and delete icons in its title bar. It lies
// over the whole presenting window, faded in, its card in the middle.
//
// Everything comes from the configuration; the outcome goes to its blocks. The dialog never
// closes itself: a block dismisses it (or keeps it up and shows a problem with
// showErrorMessage). Like every presented screen it is deleted once it has gone.
class TextEntryViewController : public ModalViewController {
    Q_OBJECT
public:
    static constexpr int lineHeight = 30;
    static constexpr int maximumBoxHeight = 100;
    static constexpr int cardWidth = 420;
    static constexpr double cornerRadius = 4;
    static constexpr double fieldLeftPadding = 6;

    // Makes the dialog for the configuration and presents it, animated, from `controller`.
    static TextEntryViewController* createAndPresentFromViewController(ViewController* controller,
                                                                       const TextEntryConfiguration& configuration);
    explicit TextEntryViewController(TextEntryConfiguration configuration, QWidget* parent = nullptr);
    ~TextEntryViewController() override;

    const TextEntryConfiguration& configuration() const { return configuration_; }
    // min(numberOfLines x 30, 100).
    static int boxHeightForLines(qint64 numberOfLines);
    bool usesTextField() const { return configuration_.numberOfLines < 2; }

    // The field's text below 2 lines, else the box's.
    QString activeText() const;
    // Shows the text in the error line; an empty one clears it.
    void showErrorMessage(const QString& message);

    // The buttons' actions: each runs its block (nothing without one); none closes the dialog.
    void cancelTapped();
    void confirmTapped();
    void renameTapped();
    void deleteTapped();
    // The keyboard toolbar's Done: the box gives up the keys.
    void toolbarDoneButtonTapped();

    // The dialog's parts; the icons and their row, and the message line, are gone (null) when
    // the configuration does without them.
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* dialogMessageLabel() const { return dialogMessageLabel_; }
    QLabel* errorLabel() const { return errorLabel_; }
    TextField* textField() const { return textField_; }
    QPlainTextEdit* textView() const;
    QWidget* textViewContainer() const { return textViewContainer_; }
    QWidget* textEntryContainerView() const { return textEntryContainerView_; }
    QWidget* titleBarStackView() const { return titleBarStackView_; }
    QWidget* titleIconsStackView() const { return titleIconsStackView_; }
    Button* renameButton() const { return renameButton_; }
    Button* deleteButton() const { return deleteButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }
    SolidButton* confirmButton() const { return confirmButton_; }
    QWidget* keyboardToolbar() const { return keyboardToolbar_; }
    int textViewHeightConstraint() const { return textViewHeight_; }
    // Whether the Done toolbar stands under the box (phone idiom, card over half the height).
    bool showsKeyboardToolbar() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildLayout();
    void removeUnusedParts();
    void setUpEntry();
    void layoutCard();
    void viewDidLayoutSubviews();
    void styleDidChange();
    static void removeFromStack(QWidget* view);

    TextEntryConfiguration configuration_;
    QPointer<QWidget> textEntryContainerView_;
    QPointer<QWidget> titleBarStackView_;
    QPointer<QWidget> dialogLabelsStackView_;
    QPointer<QWidget> titleIconsStackView_;
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> dialogMessageLabel_;
    QPointer<Button> renameButton_;
    QPointer<Button> deleteButton_;
    QPointer<TextField> textField_;
    QPointer<QWidget> textViewContainer_;
    QPointer<TextEntryTextView> textView_;
    QPointer<QLabel> errorLabel_;
    QPointer<SolidButton> cancelButton_;
    QPointer<SolidButton> confirmButton_;
    QPointer<QWidget> keyboardToolbar_;
    TextEntryFieldValidator* validator_ = nullptr;
    int textViewHeight_ = 0;
};

}  // namespace kuldar
