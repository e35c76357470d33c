#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A sensor reading: the values one streamed packet carries for one sensor group (or streaming
// service), and how many decimals they are written with. The subclasses name the values; each
// is made by a static initWithData that gives none, with an error logged through the logger named
// after the class, when the values are missing or are not as many as the class expects.
class KDRSensorData {
public:
    using Values = std::vector<double>;

    virtual ~KDRSensorData() = default;

    static std::shared_ptr<KDRSensorData> initWithData(const std::optional<Values>& data, int32_t length);

    const Values& data() const { return data_; }
    int32_t roundTo() const { return roundTo_; }
    const std::string& format() const { return format_; }
    void setRoundTo(int32_t roundTo);

    // The value taken at single precision, with roundTo decimals.
    std::string round(double value) const;
    virtual std::string toString() const;

protected:
    explicit KDRSensorData(Values data);

    // Makes a T from values already checked; T's constructor takes the values alone.
    template <class T>
    static std::shared_ptr<T> create(const std::optional<Values>& data, int32_t length, const char* className)
    {
        if (!hasLength(data, length, className)) {
            return nullptr;
        }
        return std::shared_ptr<T>(new T(*data));
    }

    static bool hasLength(const std::optional<Values>& data, int32_t length, const char* className);

    // "(a, b, c)" of the rounded values.
    std::string roundedList(const Values& values) const;

private:
    Values data_;
    int32_t roundTo_ = 0;
    std::string format_;
};
