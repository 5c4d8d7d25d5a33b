#pragma once
// pro::Debugger: the debug log. Its file is created (or emptied) at first use in every run; both
// outputs start off, so by default nothing is written.

#include <cstdarg>
#include <cstdio>
#include <string>

namespace pro {

class Debugger {
public:
    FILE* file = nullptr;
    std::string path;
    bool logToFile = false;
    bool logToConsole = false;

    static Debugger* getInstance();
    // The log's place on the phone: "/data/data/<package>/files/debugger.log".
    static std::string androidLogPath(const std::string& packageName);
    // Where the log goes on this machine (the writable folder on the desktop).
    static std::string defaultLogPath();

    void LogInfo(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Opens (or empties) the log at `logPath`; a file that cannot be opened leaves `file` null.
    void open(const std::string& logPath);
    ~Debugger();

private:
    Debugger() = default;
    void write(const char* level, const char* format, va_list args);
};

} // namespace pro
