/*
 * Reads the command line flag by flag, each taking the argument after it as its value. Reading
 * stops at the first bad argument with the problem told; options read before it are already stored
 * by then.
 */
#include "FlowOptions.h"

#include <cstdlib>

namespace {

// Accepts a whole decimal number from low to 1000000 and leaves out alone otherwise. Text such as
// "12x" is refused because end stops at the x. The upper bound also keeps the caller's cast to int
// exact.
bool parseNumber(const char* text, long low, long& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || value < low || value > 1000000)
        return false;
    out = value;
    return true;
}

} // namespace

bool parseFlowOptions(int argc, const char* const* argv, FlowOptions& options, std::string& problem)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps over the value only when it was good: for "--levels 5" at i = 1, i becomes 2 here
        // and the loop moves on to 3.
        auto number = [&](long low, int& out) {
            long n = 0;
            if (i + 1 >= argc || !parseNumber(argv[i + 1], low, n)) {
                problem = arg + " needs a whole number of at least " + std::to_string(low);
                return false;
            }
            out = static_cast<int>(n);
            ++i;
            return true;
        };
        if (arg == "--seed") {
            if (!number(0, options.seed))
                return false;
        } else if (arg == "--levels") {
            if (!number(1, options.levels))
                return false;
        } else if (arg == "--kill-every") {
            if (!number(1, options.killEvery))
                return false;
        } else if (arg == "--data") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                problem = "--data needs a folder";
                return false;
            }
            options.data = argv[++i];
        } else {
            problem = "unknown argument " + arg;
            return false;
        }
    }
    return true;
}
