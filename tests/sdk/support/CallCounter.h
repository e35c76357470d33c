#pragma once

namespace kdr::test {

// A listener function that counts its calls, whatever the command. Being one type for every
// command, a table test of a hundred commands wraps it once per listener signature rather than
// once per command.
struct CallCounter {
    int* calls;

    template <class... Arguments>
    void operator()(const Arguments&...) const
    {
        ++*calls;
    }
};

}  // namespace kdr::test
