#pragma once

// Marks the classes that hold one robot model's table of streaming slots and services.
class KDRToyStreamingServiceBuilderProtocol {
protected:
    ~KDRToyStreamingServiceBuilderProtocol() = default;
};
