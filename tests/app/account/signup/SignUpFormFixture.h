#pragma once

#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/account/signup/SignUpDataSource.h"
#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"
#include "app/platform/Window.h"
#include "app/ui/kit/cells/TableView.h"

#include <QList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace kuldar::test {

// The owner of a form under test: records what the form hands it.
class RecordingSignUpOwner : public SignUpDataDelegate {
public:
    void signUpDataSourceDidTapSubmitWithData(SignUpBaseDataSource&, const QVariantMap& data) override { submitted.append(data); }
    void signUpDataSourceDidValidateDataWithError(SignUpBaseDataSource&, const Error& error) override { errors.append(error); }
    TableView* tableViewForDataSource(SignUpBaseDataSource&) override { return table; }
    void willCloseSignUpForm() override { ++closeRequests; }

    TableView* table = nullptr;
    QList<QVariantMap> submitted;
    QList<Error> errors;
    int closeRequests = 0;
};

// A full sign-up form filling a table in a shown window, with the shipped strings and layouts.
class SignUpFormFixture : public ViewsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs `form` on the table (the fixture keeps it, and the ones before it) and loads its rows.
    void install(SignUpDataSource* form);
    TextField* field(int tag) const;
    // Replaces the field's text as a user would: selects it all, then types over it (or deletes it).
    void type(int tag, const QString& text);
    static void typeInto(TextField& field, const QString& text);
    void fillEveryField();
    void tick(int agreementRow);
    TableViewCell* cellAt(int section, int row) const { return table->cellForRowAtIndexPath({section, row}); }

    Window window;
    TableView* table = nullptr;
    SignUpDataSource* form = nullptr;
    RecordingSignUpOwner owner;
    std::vector<std::unique_ptr<SignUpDataSource>> forms;
    std::shared_ptr<const Analytics> vocabularyBefore;
};

}  // namespace kuldar::test
