#pragma once

#include "app/account/signup/SignUpBaseDataSource.h"

namespace kuldar {

class Button;
class SignUpFormButtonTableViewCell;
class SignUpFormTextFieldTableViewCell;

// What the three short sign-up forms share: their three sections (heading, fields, button), the
// short-form rows, the fields kept by index path and walked with the Return key in
// textFieldIndexArray order, and a button that is always active.
class SignUpStoryboardDataSource : public SignUpBaseDataSource {
    Q_OBJECT
public:
    explicit SignUpStoryboardDataSource(QObject* parent = nullptr) : SignUpBaseDataSource(parent) {}

    // The short-form rows a table needs for these forms.
    static void registerCells(TableView& tableView);

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    // The last field submits; any other moves on to the next one.
    bool textFieldShouldReturn(TextField& field) override;
    void textFieldDidChange(TextField& field);
    // The button's action: the checks, then the owner hears the values or the first error.
    virtual void submitTapped();

protected:
    virtual QString headerText() const = 0;
    virtual int numberOfFieldRows() const = 0;
    // None: an index outside the table.
    virtual TableViewCell* fieldRow(TableView& tableView, const IndexPath& indexPath) = 0;
    virtual void fieldDidChange(int row, const QString& text) = 0;
    virtual bool isEducator() const { return false; }
    virtual void validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                                      const std::function<void(const Error&)>& failure) = 0;

    // A text-field row with its placeholder, kept under its index path and wired to the form.
    SignUpFormTextFieldTableViewCell* textFieldRow(TableView& tableView, const IndexPath& indexPath, const QString& placeholder);
    TableViewCell* passwordRow(TableView& tableView, const IndexPath& indexPath, const QString& placeholder);
    TableViewCell* labelRow(TableView& tableView, const IndexPath& indexPath, const QString& text);
    void attachTextField(TextField& field, const IndexPath& indexPath);
    static void setPlaceholder(TextField& field, const QString& placeholder);

private:
    TableViewCell* headerRow(TableView& tableView, const IndexPath& indexPath);
    TableViewCell* buttonRow(TableView& tableView, const IndexPath& indexPath);
};

}  // namespace kuldar
