/*
 * Formats printf-style messages, puts a level prefix in front and sends them to a log file, the
 * console or both, as two flags say. The first getInstance call creates the logger and opens the
 * default path; LogInfo, LogWarning and LogError all pass their arguments on to write.
 */
#include "common/Debugger.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdarg>
#include <vector>

namespace pro {

Debugger* Debugger::getInstance()
{
    // The static initialiser runs once, on first use, and the instance is never deleted, so the
    // log stays open until the process ends.
    static Debugger* instance = [] {
        auto* debugger = new Debugger();
        debugger->open(defaultLogPath());
        return debugger;
    }();
    return instance;
}

std::string Debugger::androidLogPath(const std::string& packageName)
{
    return "/data/data/" + packageName + "/files/debugger.log";
}

std::string Debugger::defaultLogPath()
{
#ifdef __ANDROID__
    return androidLogPath(FW_ANDROID_PACKAGE);
#else
    return eng::FileUtils::getInstance().getWritablePath() + "debugger.log";
#endif
}

void Debugger::open(const std::string& logPath)
{
    if (file)
        std::fclose(file);
    path = logPath;
    // Mode "wb" empties an earlier log and keeps line ends exactly as written. If opening fails,
    // file is null and write skips the file output.
    file = std::fopen(path.c_str(), "wb");
}

Debugger::~Debugger()
{
    if (file)
        std::fclose(file);
}

void Debugger::write(const char* level, const char* format, va_list args)
{
    if (!logToFile && !logToConsole)
        return;
    // A va_list can be walked only once, so the copy serves the measuring pass and args the real
    // one.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return;
    // One extra byte holds the closing zero: a text of 3 characters needs 4.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::string line = std::string(level) + text.data();
    if (logToFile && file) {
        std::fprintf(file, "%s\r\n", line.c_str());
        // Flushing every line keeps the log complete up to the last message if the program
        // crashes.
        std::fflush(file);
    }
    if (logToConsole)
        eng::Log::write(line);
}

// The variadic arguments must be started and ended in the function that receives them, so each
// level method wraps write with its own pair.
#define PRO_DEBUGGER_LOG(name, level)              \
    void Debugger::name(const char* format, ...)   \
    {                                              \
        va_list args;                              \
        va_start(args, format);                    \
        write(level, format, args);                \
        va_end(args);                              \
    }

PRO_DEBUGGER_LOG(LogInfo, "INFO: ")
PRO_DEBUGGER_LOG(LogWarning, "WARNING: ")
PRO_DEBUGGER_LOG(LogError, "ERROR: ")
#undef PRO_DEBUGGER_LOG

} // namespace pro
