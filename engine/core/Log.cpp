/*
 * Formats printf-style lines and hands each to the sink, or to stderr when none is set, one at a
 * time under a shared lock.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {
std::mutex gLogMutex;
Log::Sink gSink;
} // namespace

void Log::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gSink = std::move(sink);
}

void Log::write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gSink) {
        // The lock is still held here, so a sink must not log or call setSink() itself.
        gSink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so the pass that writes needs its own.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    Log::write(line);
}

} // namespace eng
