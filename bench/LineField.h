#pragma once
// A number from a tool's JSON line ({"frames":4810,"cpu_ms":41.2,...}), 0 when it has none.

#include <cstdlib>
#include <string>

inline double field(const std::string& line, const char* key)
{
    const std::string k = std::string("\"") + key + "\":";
    const size_t at = line.find(k);
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + k.size());
}
