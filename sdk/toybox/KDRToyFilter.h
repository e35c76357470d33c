#pragma once

#include <map>
#include <string>
#include <vector>

// What the toy box looks for. The parameters are the filter's whole identity: two filters with
// equal parameters are the same scan for the toy box, and they are what the core's scanner is
// told.
class KDRToyFilter {
public:
    using Parameters = std::map<std::string, std::string>;

    // Lets every robot pass; this is also the class's "anything" factory, which cannot share
    // its name with the operation below.
    KDRToyFilter();

    // Advertising-name prefixes ("ZU", "NX"), the word "Kuldar" for the classic ball robot, or
    // one full advertising name.
    static KDRToyFilter filterWithTypes(const std::vector<std::string>& types);

    // Replace the parameters.
    void filterAnything();
    void filterTypes(const std::vector<std::string>& types);

    const Parameters& parameters() const { return parameters_; }

    bool operator==(const KDRToyFilter&) const = default;

private:
    Parameters parameters_;
};
