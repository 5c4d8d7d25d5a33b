#pragma once
// The console log: stderr by default; tests can catch the lines.

#include <functional>
#include <string>

namespace eng {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;
    // Replaces where lines go; an empty sink restores stderr.
    static void setSink(Sink sink);
    static void write(const std::string& line);
};

// printf-style line to the console log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace eng
