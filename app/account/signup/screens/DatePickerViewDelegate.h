#pragma once

#include <QDate>

namespace kuldar {

class DatePickerView;

// Hears each date the user picks on a DatePickerView.
class DatePickerViewDelegate {
public:
    virtual ~DatePickerViewDelegate() = default;
    virtual void datePickerViewDidSelectDate(DatePickerView& picker, const QDate& date) = 0;
};

}  // namespace kuldar
