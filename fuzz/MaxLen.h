#pragma once

// A target's longest input by default (KQ_FUZZ_MAX_LEN), apart from the robot side's support so
// that the application's record targets can use it too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kuldar::fuzz {

// The longest input worth a target's time, unless the command line names one. libFuzzer lets
// the input grow to its limit as a campaign goes on, and a target whose inputs are a list of
// reports or messages then spends most of its time on lists far longer than any behaviour
// needs. libFuzzer reads its flags after LLVMFuzzerInitialize, which may add to them.
inline int defaultMaxLen(int* argc, char*** argv, std::size_t bytes)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return 0;
    }
    static std::vector<char*> arguments;
    static std::string flag;
    flag = "-max_len=" + std::to_string(bytes);
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(flag.data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
    return 0;
}

}  // namespace kuldar::fuzz

// Declares the target's longest input (see defaultMaxLen).
#define KQ_FUZZ_MAX_LEN(bytes)                                                                     \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                   \
    {                                                                                              \
        return kuldar::fuzz::defaultMaxLen(argc, argv, bytes);                                     \
    }

