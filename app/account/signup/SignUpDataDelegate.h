#pragma once

#include <QVariantMap>

namespace kuldar {

class Error;
class SignUpBaseDataSource;
class TableView;

// The owner of a sign-up form (the form screen): it receives the accepted values or the first
// validation error, and names the table the form fills.
class SignUpDataDelegate {
public:
    virtual ~SignUpDataDelegate() = default;

    virtual void signUpDataSourceDidTapSubmitWithData(SignUpBaseDataSource& form, const QVariantMap& data) = 0;
    virtual void signUpDataSourceDidValidateDataWithError(SignUpBaseDataSource& form, const Error& error) = 0;
    virtual TableView* tableViewForDataSource(SignUpBaseDataSource& form) = 0;
    // The form's back button; an owner that lets the form go overrides it.
    virtual void willCloseSignUpForm() {}
};

}  // namespace kuldar
