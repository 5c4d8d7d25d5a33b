/*
 * Each call appends an escaped key and a finished value text to one string and returns the same
 * object, so calls chain. Braces are put around that string only when it is read out.
 */
#pragma once
// One JSON object written on one line, its members in the order they are added.

#include <cstdio>
#include <functional>
#include <string>

class JsonLine {
public:
    JsonLine& add(const char* key, int value) { return raw(key, std::to_string(value)); }
    JsonLine& add(const char* key, long value) { return raw(key, std::to_string(value)); }
    // Fixed-point text: 41.237 with one decimal is written as 41.2.
    JsonLine& add(const char* key, double value, int decimals)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return raw(key, text);
    }
    JsonLine& add(const char* key, const std::string& value) { return raw(key, quoted(value)); }
    JsonLine& add(const char* key, const char* value) { return raw(key, quoted(value)); }
    // A (row, column) pair as a two-element array.
    JsonLine& cell(const char* key, int row, int col)
    {
        return raw(key, "[" + std::to_string(row) + "," + std::to_string(col) + "]");
    }

    std::string str() const { return "{" + _body + "}"; }
    void print(const std::function<void(const std::string&)>& out) const { out(str()); }

    static std::string quoted(const std::string& text)
    {
        std::string out = "\"";
        for (const char c : text) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(c));
                    out += esc;
                } else {
                    out += c;
                }
            }
        }
        return out + "\"";
    }

private:
    // Writes the value as it stands, so text must go through quoted() first. A repeated key is
    // added again, not replaced.
    JsonLine& raw(const char* key, const std::string& value)
    {
        if (!_body.empty())
            _body += ",";
        _body += quoted(key) + ":" + value;
        return *this;
    }

    // Members joined by commas, without the braces; empty gives {}.
    std::string _body;
};
