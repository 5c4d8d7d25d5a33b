/*
 * Reads C++ source as plain tokens and lists the asset names its calls and literals mention,
 * without compiling anything. SourceIndex::addFile turns a text into tokens; resolve then finds
 * functions, constants and loops, learns which functions pass a name on, notes which variables
 * hold a layout, and collects the references. Evaluator works out the texts a token range can
 * stand for, with holes where a part is unknown. Positions are indexes into a file's token list
 * and ranges are half-open, [b, e). Add the files before resolve, since its steps look across
 * files and build on each other's results.
 */
#include "assets/SourceScan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace assetstest {

namespace {

using Alts = std::vector<std::string>;

// More alternatives than this from one expression (a range times a table) are not worth listing:
// the name is then checked as a pattern.
constexpr size_t kMaxAlternatives = 256;
// The depth grows by one whenever evaluation moves into a constant, a loop's bounds or a called
// function. Past this value text and number give up, which ends constants that name each other and
// functions that call themselves.
constexpr int kMaxDepth = 6;

// The cast matters: the character functions of the C library are undefined for a negative char,
// and bytes of UTF-8 text are negative where char is signed.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "std::string" gives "string", and a name without :: comes back whole. The tokenizer keeps a
// qualified name as one token, so names are compared through this where the way they are written
// should not matter.
std::string lastComponent(const std::string& name)
{
    const size_t at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test comes first so that the subtraction cannot wrap when the tail is longer than
    // the text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// printf conversions become holes: %d and its kin a number, %s and %c a text.
std::string holesForConversions(const std::string& text)
{
    std::string out;
    // Example: "hero_%02d.csb" skips the 0 and the 2, finds d and gives "hero_", a digit hole and
    // ".csb". "%%" gives one percent sign. A lone % at the end, a conversion cut off by the end of
    // the text and an unlisted letter are copied as they stand.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-' ||
                                   text[j] == '.' || text[j] == 'l' || text[j] == 'z'))
            ++j;
        if (j >= text.size()) {
            out += text.substr(i);
            break;
        }
        const char c = text[j];
        if (c == '%') {
            out += '%';
        } else if (c == 'd' || c == 'i' || c == 'u' || c == 'x') {
            out += hole::DIGITS;
        } else if (c == 's' || c == 'c' || c == 'g' || c == 'f') {
            out += hole::TEXT;
        } else {
            out += text.substr(i, j - i + 1);
        }
        i = j;
    }
    return out;
}

// The kind a path names by its form; nullopt for a name that is no path of ours.
std::optional<NameKind> pathKind(const std::string& s)
{
    // The two hole marks count as path characters, so a pattern such as "scene/" + hole + ".csb"
    // still gets a kind. An empty text passes this test and is turned away by the search for a
    // slash.
    const bool pathChars = std::all_of(s.begin(), s.end(), [](char c) {
        return isIdentChar(c) || c == '/' || c == '.' || c == '-' || c == hole::DIGITS || c == hole::TEXT;
    });
    if (!pathChars || s.find('/') == std::string::npos)
        return std::nullopt;
    if (endsWith(s, ".csb"))
        return NameKind::Layout;
    // The folder decides between the two uses of .plist: under images/ it is a sheet, anywhere
    // else a particle file.
    if (endsWith(s, ".plist"))
        return startsWith(s, "images/") ? NameKind::Sheet : NameKind::Particle;
    if (endsWith(s, ".json") && (startsWith(s, "spine/") || startsWith(s, "friends/")))
        return NameKind::Skeleton;
    return std::nullopt;
}

bool isPathKind(NameKind kind)
{
    return kind == NameKind::Layout || kind == NameKind::Skeleton || kind == NameKind::Particle ||
           kind == NameKind::Sheet;
}

// Keeps the order of first appearance and drops repeats, so merging the branches of a condition or
// the rows of a table lists each text once.
void addAll(Alts& into, const Alts& from)
{
    for (const std::string& s : from)
        if (std::find(into.begin(), into.end(), s) == into.end())
            into.push_back(s);
}

// Words that can stand before a bracket or a name without being a callee or a type. Without this
// list `if (x)` would be read as a call and `return x = 1` as a declaration of x.
bool isKeyword(const std::string& s)
{
    static const std::set<std::string> words = {
        "if", "for", "while", "switch", "return", "sizeof", "catch", "case", "else", "do", "new",
        "delete", "throw", "static_assert", "decltype", "alignof", "noexcept", "operator", "using",
        "typedef", "goto", "co_return"};
    return words.count(s) > 0;
}

} // namespace

const char* kindName(NameKind kind)
{
    switch (kind) {
    case NameKind::Layout: return "layout";
    case NameKind::Node: return "node";
    case NameKind::Animation: return "animation";
    case NameKind::Frame: return "sprite frame";
    case NameKind::Skeleton: return "skeleton";
    case NameKind::Particle: return "particle file";
    case NameKind::Sheet: return "sprite sheet";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "?";
}

bool hasHole(const std::string& pattern)
{
    return pattern.find(hole::DIGITS) != std::string::npos || pattern.find(hole::TEXT) != std::string::npos;
}

bool matchesPattern(const std::string& pattern, const std::string& name)
{
    // Backtracking over the holes; patterns have few of them.
    std::function<bool(size_t, size_t)> match = [&](size_t p, size_t n) -> bool {
        // The whole name has to be used up, so a pattern that matches just the beginning fails
        // here and the caller tries a longer fill of its hole.
        if (p == pattern.size())
            return n == name.size();
        const char c = pattern[p];
        if (c == hole::DIGITS || c == hole::TEXT) {
            // A hole takes at least one character, the shortest fill first. "bar_{n}" against
            // "bar_12" tries "1", finds the name not finished, then takes "12" and matches; "bar_"
            // alone fails. A digit hole stops at the first character that is no digit, as a longer
            // fill would contain it too.
            for (size_t k = n + 1; k <= name.size(); ++k) {
                if (c == hole::DIGITS && !std::isdigit(static_cast<unsigned char>(name[k - 1])))
                    return false;
                if (match(p + 1, k))
                    return true;
            }
            return false;
        }
        return n < name.size() && name[n] == c && match(p + 1, n + 1);
    };
    return match(0, 0);
}

// For messages: "bar_" followed by a digit hole is shown as "bar_{n}".
std::string printable(const std::string& pattern)
{
    std::string out;
    for (char c : pattern) {
        if (c == hole::DIGITS)
            out += "{n}";
        else if (c == hole::TEXT)
            out += "{s}";
        else
            out += c;
    }
    return out;
}

// ---- tokens ---------------------------------------------------------------------------------------

std::vector<Token> tokenize(const std::string& s)
{
    // Comments, preprocessor lines and character literals leave no token. Each token carries a
    // line number, which later becomes the line of a reference, so the branches below have to
    // count the newlines they step over.
    std::vector<Token> out;
    size_t i = 0;
    int line = 1;
    bool lineStart = true;
    const size_t n = s.size();
    // Joining looks only at the previous token, so literals separated by a line break or a comment
    // join too. The joined token keeps the line of its first piece.
    auto push = [&](Token::Type type, std::string text) {
        if (type == Token::String && !out.empty() && out.back().type == Token::String) {
            out.back().text += text; // "a" "b" is one literal
            return;
        }
        out.push_back({type, std::move(text), line});
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Leading blanks leave lineStart set, so an indented # counts. The closing newline is left
        // for the branch above, which counts it. Macro bodies are therefore not seen, while the
        // code in both branches of an #if is.
        if (lineStart && c == '#') { // a preprocessor line, with its continuations
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n')
                    ++line, ++i;
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++line;
                ++i;
            }
            // Steps over the closing mark. For a comment that never closes this lands past the
            // end, which the outer loop's test accepts.
            i += 2;
            continue;
        }
        if (c == '"') {
            std::string text;
            ++i;
            while (i < n && s[i] != '"') {
                if (s[i] == '\\' && i + 1 < n) {
                    const char e = s[i + 1];
                    // n, t and r become control characters and any other escaped character is
                    // taken as itself, so an escaped quote adds a quote and does not end the
                    // literal.
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                    i += 2;
                    continue;
                }
                text += s[i++];
            }
            ++i;
            push(Token::String, text);
            continue;
        }
        // Character literals are dropped on purpose of the bracket matching: a '(' or '"' kept as
        // a token or left in the text would upset closing() and the reading of strings. Stepping
        // by two after a backslash carries the scan past an escaped quote.
        if (c == '\'') {
            ++i;
            while (i < n && s[i] != '\'')
                i += s[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        // A qualified name becomes one token, "a::B::create" or "B::~B", and a leading :: is
        // dropped. Later tests can thus compare a single token with "std::string" or
        // "std::to_string".
        if (isIdentStart(c) || (c == ':' && i + 2 < n && s[i + 1] == ':' && isIdentStart(s[i + 2]))) {
            size_t j = c == ':' ? i + 2 : i;
            for (;;) {
                while (j < n && isIdentChar(s[j]))
                    ++j;
                if (j + 2 < n && s[j] == ':' && s[j + 1] == ':' && (isIdentStart(s[j + 2]) || s[j + 2] == '~'))
                    j += s[j + 2] == '~' ? 3 : 2;
                else
                    break;
            }
            std::string word = s.substr(c == ':' ? i + 2 : i, j - (c == ':' ? i + 2 : i));
            i = j;
            // String prefixes (u8"", L"") and raw strings R"x(...)x".
            if (i < n && s[i] == '"' && (word == "u8" || word == "L" || word == "u" || word == "U"))
                continue;
            // At most three characters covers R, LR, uR, UR and u8R and keeps out longer names
            // ending in R. For R"x(a)x" the delimiter becomes )x" and the text between is taken
            // without handling escapes. Its newlines are counted before the push, so the token
            // carries the line where the literal ends.
            if (i < n && s[i] == '"' && endsWith(word, "R") && word.size() <= 3) {
                const size_t open = s.find('(', i);
                const std::string delim = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t close = s.find(delim, open);
                std::string text = s.substr(open + 1, close - open - 1);
                line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                i = close + delim.size();
                push(Token::String, text);
                continue;
            }
            push(Token::Ident, word);
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            // A sign belongs to the number only after e or E, so 1e-5 is one token while 3-1 is
            // three. The first character is a digit or a dot, so s[j - 1] is not reached before
            // the number has begun.
            while (j < n && (isIdentChar(s[j]) || s[j] == '.' || s[j] == '\'' ||
                             ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
                ++j;
            push(Token::Number, s.substr(i, j - i));
            i = j;
            continue;
        }
        // The choice of pairs matters to split(): "->" as one token keeps its > from closing an
        // angle bracket, and "+=" is not taken for a plus. >> is left out, so the end of a nested
        // template gives two closing tokens.
        static const char* const pairs[] = {"->", "::", "++", "--", "&&", "||", "==", "!=", "<=", ">=", "+=", "-="};
        std::string op(1, c);
        for (const char* p : pairs)
            if (i + 1 < n && c == p[0] && s[i + 1] == p[1])
                op = p;
        push(Token::Punct, op);
        i += op.size();
    }
    return out;
}

// ---- the index's parts ------------------------------------------------------------------------------

bool SourceIndex::Role::operator<(const Role& o) const
{
    // Compares field by field in this order. A field added to one side must be added at the same
    // place on the other; a field left out here makes two roles that differ only in it count as
    // equal.
    return std::tie(argument, kind, minArgs, maxArgs, qualifier, prefix, suffix, receiverParam, receiverVar,
                    receiverFile, receiverFunction) < std::tie(o.argument, o.kind, o.minArgs, o.maxArgs, o.qualifier,
                                                               o.prefix, o.suffix, o.receiverParam, o.receiverVar,
                                                               o.receiverFile, o.receiverFunction);
}

namespace {

using Tokens = std::vector<Token>;

// An index past the end gives false, so callers may look ahead without a bounds check. A string
// literal never matches, so a "(" inside quotes is not taken for a bracket.
bool is(const Tokens& t, size_t i, const char* text) { return i < t.size() && t[i].type != Token::String && t[i].text == text; }

// The index of the bracket closing the one at `open` ((, [ or {), or t.size().
size_t closing(const Tokens& t, size_t open)
{
    const std::string o = t[open].text;
    const std::string c = o == "(" ? ")" : o == "[" ? "]" : "}";
    // Only brackets of the opening one's own kind are counted, so others in between are passed
    // over. The token at open must exist, as it is read without a check.
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].type != Token::Punct)
            continue;
        if (t[i].text == o)
            ++depth;
        else if (t[i].text == c && --depth == 0)
            return i;
    }
    return t.size();
}

// Splits [b, e) at the top-level occurrences of `sep`; with `angles` a < > pair nests too
// (parameter lists: std::function<void(int, int)>).
std::vector<std::pair<size_t, size_t>> split(const Tokens& t, size_t b, size_t e, const char* sep,
                                             bool angles = false)
{
    // Example: the arguments `a, f(b, c)` give two ranges, because the comma inside the brackets
    // stands at depth 1.
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = b;
    for (size_t i = b; i < e; ++i) {
        if (t[i].type != Token::Punct)
            continue;
        const std::string& x = t[i].text;
        if (x == "(" || x == "[" || x == "{" || (angles && x == "<"))
            ++depth;
        else if (x == ")" || x == "]" || x == "}" || (angles && x == ">"))
            --depth;
        else if (depth == 0 && x == sep) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    // An empty range gives no part, so a call without arguments has zero of them. Once a separator
    // was seen, the rest counts even when empty: the header of `for (;;)` gives three parts.
    if (start < e || !parts.empty())
        parts.emplace_back(start, e);
    return parts;
}

// The identifier that names a declared thing in [b, e): the last one before a top-level = { or [.
std::string declaredName(const Tokens& t, size_t b, size_t e)
{
    // Types come before the name, so the last identifier wins: `const std::string& name = x` first
    // sets name to std::string, then to name, and stops at the equals sign. Identifiers in round
    // or angle brackets are skipped, so the types within std::function<void(int)> do not count.
    std::string name;
    int depth = 0;
    for (size_t i = b; i < e; ++i) {
        const std::string& x = t[i].text;
        if (t[i].type == Token::Punct) {
            if (depth == 0 && (x == "=" || x == "{" || x == "["))
                break;
            if (x == "(" || x == "<")
                ++depth;
            else if (x == ")" || x == ">")
                --depth;
        } else if (t[i].type == Token::Ident && depth == 0) {
            name = x;
        }
    }
    return name;
}

} // namespace

// ---- structure: functions, classes, struct fields ----------------------------------------------------

void SourceIndex::findStructure(int fileIndex)
{
    const Tokens& t = _files[fileIndex].tokens;
    std::function<void(size_t, size_t)> declarations;
    // Walks at the level of declarations, where an identifier before a ( is the head of a function
    // and not a call. It calls itself for the bodies of namespaces and classes, and jumps over the
    // bodies of functions, whose contents are read by later steps.
    declarations = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) {
            const Token& tok = t[i];
            if (tok.type == Token::Ident && (tok.text == "namespace" || tok.text == "extern")) {
                size_t j = i + 1;
                while (j < e && !is(t, j, "{") && !is(t, j, ";") && !is(t, j, "("))
                    ++j;
                // Without a brace this was `using namespace x;` or a plain extern declaration.
                // Then i stays where it is and the following tokens are examined as usual, so an
                // extern function's declaration is still seen.
                if (is(t, j, "{")) {
                    const size_t close = closing(t, j);
                    declarations(j + 1, close);
                    i = close;
                }
                continue;
            }
            if (tok.type == Token::Ident && (tok.text == "class" || tok.text == "struct" || tok.text == "union" ||
                                             tok.text == "enum")) {
                size_t j = i + 1;
                std::string name;
                while (j < e && !is(t, j, "{") && !is(t, j, ";") && !is(t, j, "=") && !is(t, j, "(")) {
                    // The first identifier after the word is the name; skipping "class" makes
                    // `enum class X` give X. The loop ends at the colon so that a base class is
                    // not taken, and the next loop runs on to the body.
                    if (t[j].type == Token::Ident && name.empty() && t[j].text != "class" && t[j].text != "final")
                        name = t[j].text;
                    if (is(t, j, ":"))
                        break;
                    ++j;
                }
                while (j < e && !is(t, j, "{") && !is(t, j, ";") && !is(t, j, "=") && !is(t, j, "("))
                    ++j;
                // A forward declaration or a use such as `struct X f(...)`. The scan goes on with
                // the next token, so the function behind it is still found.
                if (!is(t, j, "{"))
                    continue;
                const size_t close = closing(t, j);
                if (tok.text != "enum") {
                    // Fields in order: declarations of the body that are no functions.
                    std::vector<std::string> fields;
                    // start marks where the current member begins. The order of the names is what
                    // matters: column() uses a field's position to pick the cell of a table row.
                    size_t start = j + 1;
                    for (size_t k = j + 1; k < close; ++k) {
                        // A brace after a ( belongs to a method's body, which ends the member
                        // without a semicolon. Otherwise it is an initializer as in `int a{0};`,
                        // and the scan goes on to the semicolon.
                        if (is(t, k, "{")) {
                            const bool method = std::any_of(t.begin() + static_cast<long>(start),
                                                            t.begin() + static_cast<long>(k),
                                                            [](const Token& x) { return x.text == "("; });
                            k = closing(t, k);
                            if (method) {
                                start = k + 1;
                                continue;
                            }
                        }
                        // The colon must be the second token of the member. In a bit field such as
                        // `int a : 3` it comes later, so the field is kept.
                        if (is(t, k, ":") && k == start + 1) { // public: private:
                            start = k + 1;
                            continue;
                        }
                        if (!is(t, k, ";"))
                            continue;
                        bool method = false;
                        int angle = 0;
                        // A bracket marks a method only outside < > and before an equals sign. So
                        // `std::function<void(int)> cb;` and `int a = f(1);` both remain fields.
                        for (size_t m = start; m < k && !is(t, m, "="); ++m) {
                            angle += is(t, m, "<") ? 1 : is(t, m, ">") ? -1 : 0;
                            if (angle == 0 && is(t, m, "("))
                                method = true;
                        }
                        // Aliases, friends and static members take no place in a row's
                        // initializer, so listing them would shift the positions of the fields
                        // after them.
                        if (!method && k > start && t[start].text != "using" && t[start].text != "friend" &&
                            t[start].text != "static")
                            for (auto [pb, pe] : split(t, start, k, ",", true))
                                fields.push_back(declaredName(t, pb, pe));
                        start = k + 1;
                    }
                    if (!name.empty())
                        _files[fileIndex].structFields[name] = fields;
                    // The same body is walked again as declarations, which finds methods defined
                    // inside the class. They are recorded without the class name, while those
                    // defined outside carry it; lookups by lastComponent treat both alike.
                    declarations(j + 1, close);
                }
                i = close;
                continue;
            }
            if (is(t, i, "{")) { // an initializer or a lambda at file level
                i = closing(t, i);
                continue;
            }
            if (tok.type != Token::Ident || isKeyword(tok.text) || !is(t, i + 1, "("))
                continue;
            // `name(params) qualifiers {` or `name(params) : inits {` is a function's definition.
            const size_t paramsClose = closing(t, i + 1);
            size_t k = paramsClose + 1;
            while (k < e && (t[k].text == "const" || t[k].text == "override" || t[k].text == "final" ||
                             t[k].text == "noexcept" || t[k].text == "mutable" || t[k].text == "&" ||
                             t[k].text == "&&"))
                ++k;
            // A trailing return type is passed over up to the body, the semicolon or an equals
            // sign.
            if (is(t, k, "->"))
                while (k < e && !is(t, k, "{") && !is(t, k, ";") && !is(t, k, "="))
                    ++k;
            // Each initializer is skipped together with its brackets, so the brace in `: _a(1),
            // _b{2} {` after _b is not mistaken for the body. After the last one no comma follows,
            // and k stands on the body's brace.
            if (is(t, k, ":")) {
                ++k;
                while (k < e && t[k].type == Token::Ident && (is(t, k + 1, "(") || is(t, k + 1, "{"))) {
                    k = closing(t, k + 1) + 1;
                    if (!is(t, k, ","))
                        break;
                    ++k;
                }
            }
            if (!is(t, k, "{")) {
                // A declaration: its defaults count for the definition elsewhere.
                if (is(t, k, ";") || is(t, k, "=")) {
                    // required ends as the position of the last parameter without a default.
                    // `f(int a, int b = 2)` gives count 2 and required 1. A list that is just
                    // `void` counts as empty.
                    int required = 0, count = 0;
                    for (auto [pb, pe] : split(t, i + 2, paramsClose, ",", true)) {
                        if (pe <= pb || (pe == pb + 1 && t[pb].text == "void"))
                            continue;
                        ++count;
                        if (std::none_of(t.begin() + static_cast<long>(pb), t.begin() + static_cast<long>(pe),
                                         [](const Token& x) { return x.type == Token::Punct && x.text == "="; }))
                            required = count;
                    }
                    _declaredRequired[{lastComponent(tok.text), count}] = required;
                }
                i = paramsClose;
                continue;
            }
            Function f;
            f.name = tok.text;
            f.file = fileIndex;
            // bodyBegin is the opening brace and bodyEnd the closing one. functionAt relies on
            // both being outside the range it accepts.
            f.bodyBegin = k;
            f.bodyEnd = closing(t, k);
            for (auto [pb, pe] : split(t, i + 2, paramsClose, ",", true)) {
                if (pe <= pb || (pe == pb + 1 && t[pb].text == "void"))
                    continue;
                f.params.push_back(declaredName(t, pb, pe));
                // textParams runs parallel to params and tells whether the type mentions char or
                // string. learnRoles considers only such parameters as carriers of a name.
                f.textParams.push_back(std::any_of(t.begin() + static_cast<long>(pb), t.begin() + static_cast<long>(pe),
                                                   [](const Token& x) {
                                                       return x.text == "char" || lastComponent(x.text) == "string";
                                                   }));
                const bool hasDefault = std::any_of(t.begin() + static_cast<long>(pb), t.begin() + static_cast<long>(pe),
                                                    [](const Token& x) { return x.type == Token::Punct && x.text == "="; });
                if (!hasDefault)
                    f.requiredParams = static_cast<int>(f.params.size());
            }
            // The file keeps positions in the shared list, so the number has to be taken before
            // the function is appended.
            _files[fileIndex].functions.push_back(static_cast<int>(_functions.size()));
            _functions.push_back(f);
            // Jumping to the closing brace keeps the bodies recorded here from overlapping, which
            // lets functionAt stop at the first hit.
            i = f.bodyEnd;
        }
    };
    declarations(0, t.size());
}

namespace {

// Gives -1 for a token outside the recorded bodies, which includes parameter lists and class
// members. Elsewhere -1 stands for file level.
int functionAt(const std::vector<SourceIndex::Function>& functions, const std::vector<int>& ofFile, size_t token)
{
    for (int f : ofFile)
        if (token > functions[f].bodyBegin && token < functions[f].bodyEnd)
            return f;
    return -1;
}

} // namespace

// Constants: `T name = init;`, `T name[] = {...};`, and assignments `name = init;` (a member set in
// one function and read in another).
void SourceIndex::findConstants(int fileIndex)
{
    File& file = _files[fileIndex];
    const Tokens& t = file.tokens;
    // Starts at 1 because the token before the name decides what is recorded. Must run after
    // findStructure has filled file.functions, or every constant would look like one of file
    // level.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i].type != Token::Ident || isKeyword(t[i].text))
            continue;
        size_t k = i + 1;
        if (is(t, k, "["))
            k = closing(t, k) + 1;
        const bool assign = is(t, k, "=");
        const bool braced = !assign && is(t, k, "{") && k > i + 1; // name[] {...}
        if (!assign && !braced)
            continue;
        const Token& before = t[i - 1];
        // A type, or the end of one, before the name makes it a declaration; the end of a
        // statement before it makes it an assignment. In `a.b = x` a dot stands before b, so
        // neither holds and the line is skipped.
        const bool declaration = before.type == Token::Ident ? !isKeyword(before.text) || before.text == "const"
                                                             : before.text == "*" || before.text == "&" ||
                                                                   before.text == ">" || before.text == "&&";
        const bool statement = before.text == ";" || before.text == "{" || before.text == "}" ||
                               before.text == ")" || before.text == "else";
        if (!declaration && !statement)
            continue;
        Constant c;
        c.name = lastComponent(t[i].text);
        c.function = functionAt(_functions, file.functions, i);
        if (declaration) {
            // Walks back over *, & and > to the nearest identifier. For `std::vector<Row> rows`
            // this lands on Row, the type of the elements, which is what column() needs to find
            // the fields.
            size_t j = i - 1;
            while (j > 0 && t[j].type != Token::Ident)
                --j;
            while (j > 0 && (t[j].text == "const" || t[j].text == "constexpr") && t[j - 1].type == Token::Ident)
                --j;
            c.type = lastComponent(t[j].text);
            // Goes back to the start of the declaration to see whether it is const or constexpr.
            // number() uses only such values, because a plain variable may hold something else by
            // the time it is read.
            for (size_t m = i; m > 0 && !is(t, m - 1, ";") && !is(t, m - 1, "{") && !is(t, m - 1, "}") &&
                               !is(t, m - 1, "(") && !is(t, m - 1, ",");
                 --m)
                c.fixed = c.fixed || t[m - 1].text == "const" || t[m - 1].text == "constexpr";
        }
        // The range covers the initializer. For a braced list it includes both braces, so readers
        // take begin + 1 to end - 1 for the elements.
        c.begin = braced ? k : k + 1;
        if (is(t, c.begin, "{")) {
            c.end = closing(t, c.begin) + 1;
        } else {
            int depth = 0;
            size_t j = c.begin;
            for (; j < t.size(); ++j) {
                const std::string& x = t[j].text;
                if (t[j].type != Token::Punct)
                    continue;
                if (x == "(" || x == "[" || x == "{")
                    ++depth;
                else if (x == ")" || x == "]" || x == "}") {
                    // A closing bracket without its opening one ends the initializer too, as in a
                    // default argument `int n = 3)`.
                    if (--depth < 0)
                        break;
                } else if (depth == 0 && (x == ";" || x == ","))
                    break;
            }
            c.end = j;
        }
        if (c.end > c.begin)
            file.constants.push_back(c);
    }
}

void SourceIndex::findLoops(int fileIndex)
{
    File& file = _files[fileIndex];
    const Tokens& t = file.tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].type != Token::Ident || t[i].text != "for" || !is(t, i + 1, "("))
            continue;
        const size_t close = closing(t, i + 1);
        // A loop reaches from the ) of its header to the closing brace of its body, or to the
        // semicolon when the body is a single statement. loopOf compares positions with these two.
        size_t end = close + 1;
        if (is(t, end, "{")) {
            end = closing(t, end);
        } else {
            int depth = 0;
            for (; end < t.size(); ++end) {
                if (is(t, end, "(") || is(t, end, "{"))
                    ++depth;
                else if (is(t, end, ")") || is(t, end, "}"))
                    --depth;
                else if (depth == 0 && is(t, end, ";"))
                    break;
            }
        }
        File::Loop loop;
        loop.begin = close;
        loop.end = end;
        // One part between semicolons means a range-based loop, three the classic form. When the
        // range is some other expression the table stays empty and term() treats the variable as
        // unreadable.
        const auto parts = split(t, i + 2, close, ";");
        if (parts.size() == 1) { // for (T var : table)
            const auto sides = split(t, i + 2, close, ":");
            if (sides.size() != 2)
                continue;
            loop.var = declaredName(t, sides[0].first, sides[0].second);
            if (sides[1].second == sides[1].first + 1 && t[sides[1].first].type == Token::Ident)
                loop.table = t[sides[1].first].text;
            else if (is(t, sides[1].first, "{")) // an inline list: kept as a constant of its own
                loop.table = "#" + std::to_string(sides[1].first);
            if (!loop.var.empty())
                file.loops.push_back(loop);
            continue;
        }
        if (parts.size() != 3)
            continue;
        loop.var = declaredName(t, parts[0].first, parts[0].second);
        if (!loop.var.empty())
            file.loops.push_back(loop); // the range is worked out when needed (it may use constants)
    }
}

// ---- evaluation ---------------------------------------------------------------------------------------

class Evaluator {
public:
    // at is the token where the expression stands, and decides which loops surround it; function
    // is an index into the list of functions, or -1. The index is held by reference and has to
    // outlive the evaluator.
    Evaluator(const SourceIndex& index, int file, int function, size_t at, int depth = 0)
        : _index(index), _file(file), _function(function), _at(at), _depth(depth)
    {
    }

    // A parameter whose argument could not be read is bound to nullopt. The entry still matters:
    // term() then stops there and does not fall back to a constant that happens to have the same
    // name.
    std::map<std::string, std::optional<Alts>> bindings; // a called function's parameters

    // nullopt means the expression could not be read. An empty list means it was read and gives no
    // name, as for nullptr. Callers have to keep the two apart.
    std::optional<Alts> text(size_t b, size_t e);
    std::optional<std::vector<int>> number(size_t b, size_t e);

private:
    const SourceIndex& _index;
    int _file;
    int _function;
    size_t _at;
    int _depth;

    const Tokens& tokens() const { return _index._files[_file].tokens; }
    std::optional<Alts> term(size_t b, size_t e);
    std::optional<Alts> constant(const std::string& name);
    std::optional<Alts> column(const std::string& table, const std::string& field);
    std::optional<Alts> call(size_t b, size_t e);
    std::optional<Alts> listElements(int file, size_t b, size_t e, int function);
    std::vector<std::pair<int, const SourceIndex::Constant*>> constantsNamed(const std::string& name) const;
    const SourceIndex::File::Loop* loopOf(const std::string& var) const;
    std::optional<std::pair<int, int>> loopRange(const SourceIndex::File::Loop& loop) const;
    bool guarded(const SourceIndex::File::Loop& loop) const;
    int twin() const;
};

// Pairs a source with its header by the path without extension: "a/Foo.cpp" and "a/Foo.h" share
// "a/Foo". The folder has to be the same too. Gives -1 when there is no partner.
int Evaluator::twin() const
{
    const std::string& path = _index._files[_file].path;
    const std::string stem = path.substr(0, path.rfind('.'));
    for (size_t f = 0; f < _index._files.size(); ++f) {
        const std::string& other = _index._files[f].path;
        if (static_cast<int>(f) != _file && other.substr(0, other.rfind('.')) == stem)
            return static_cast<int>(f);
    }
    return -1;
}

// Constants of that name, nearest first: this function, this file, its header or source, the same
// file's other functions, then (for the k and g names of constants and tables) any file.
std::vector<std::pair<int, const SourceIndex::Constant*>> Evaluator::constantsNamed(const std::string& name) const
{
    std::vector<std::pair<int, const SourceIndex::Constant*>> found;
    // The search stops at the first tier that finds something, so a local name hides one of file
    // level. Within a tier all matches are kept, so a variable assigned twice yields both texts.
    auto tier = [&](int file, const std::function<bool(const SourceIndex::Constant&)>& accept) {
        if (file < 0)
            return false;
        for (const auto& c : _index._files[file].constants)
            if (c.name == name && accept(c))
                found.emplace_back(file, &c);
        return !found.empty();
    };
    if (_function >= 0 && tier(_file, [&](const auto& c) { return c.function == _function; }))
        return found;
    if (tier(_file, [](const auto& c) { return c.function < 0; }) ||
        tier(twin(), [](const auto& c) { return c.function < 0; }))
        return found;
    if (tier(_file, [](const auto&) { return true; }))
        return found;
    // The pattern admits names like kTable, gTable and gszName. The result of tier is ignored in
    // the loop below, so equal names from several files are gathered together. The size test
    // guards the look at name[1].
    const bool global = name.size() > 1 && (name[0] == 'k' || name[0] == 'g') &&
                        (std::isupper(static_cast<unsigned char>(name[1])) || startsWith(name, "gsz"));
    if (global)
        for (size_t f = 0; f < _index._files.size(); ++f)
            tier(static_cast<int>(f), [](const auto& c) { return c.function < 0; });
    return found;
}

const SourceIndex::File::Loop* Evaluator::loopOf(const std::string& var) const
{
    const SourceIndex::File::Loop* best = nullptr;
    // Of the loops with this variable around the place, the one that begins last is the innermost,
    // and its variable hides the outer ones.
    for (const auto& loop : _index._files[_file].loops)
        if (loop.var == var && _at > loop.begin && _at <= loop.end && (!best || loop.begin > best->begin))
            best = &loop;
    return best;
}

std::optional<std::pair<int, int>> Evaluator::loopRange(const SourceIndex::File::Loop& loop) const
{
    // for (int i = A; i < B; ++i), <= B, or != B; ++i or i++.
    const Tokens& t = tokens();
    // loop.begin is the header's closing bracket, so walking back and counting it first stops at
    // the matching opening one.
    size_t open = loop.begin;
    int depth = 0;
    while (open > 0) {
        if (is(t, open, ")"))
            ++depth;
        else if (is(t, open, "(") && --depth == 0)
            break;
        --open;
    }
    const auto parts = split(t, open + 1, loop.begin, ";");
    if (parts.size() != 3)
        return std::nullopt;
    size_t eq = parts[0].first;
    while (eq < parts[0].second && !is(t, eq, "="))
        ++eq;
    // The inner evaluator stands at the header's opening bracket, before the loop begins. So the
    // loop's own variable is not looked up in itself, while the variable of an outer loop still
    // is.
    Evaluator inner(_index, _file, _function, open, _depth + 1);
    const auto first = inner.number(eq + 1, parts[0].second);
    const auto [cb, ce] = parts[1];
    if (!first || first->size() != 1 || ce < cb + 3 || t[cb].text != loop.var)
        return std::nullopt;
    const std::string op = t[cb + 1].text;
    const auto bound = inner.number(cb + 2, ce);
    const auto [ib, ie] = parts[2];
    const bool up = ie == ib + 2 && ((t[ib].text == "++" && t[ib + 1].text == loop.var) ||
                                     (t[ib].text == loop.var && t[ib + 1].text == "++"));
    if (!bound || bound->size() != 1 || !up)
        return std::nullopt;
    // last is inclusive: `i < 5` gives 4 and `i <= 5` gives 5. INT32_MIN marks a comparison that
    // is not handled. Any other step than ++ was refused above, because the values between the
    // bounds would not all occur. `int i = 1; i <= 3; ++i` yields {1, 3}.
    const int last = op == "<" || op == "!=" ? bound->front() - 1 : op == "<=" ? bound->front() : INT32_MIN;
    // A loop that runs zero times gives nullopt, so later code never gets an empty range.
    if (last == INT32_MIN || last < first->front())
        return std::nullopt;
    return std::make_pair(first->front(), last);
}

// Whether the place evaluated lies under an `if` of the loop that tests the loop's variable: then
// only some of the loop's values reach it.
bool Evaluator::guarded(const SourceIndex::File::Loop& loop) const
{
    const Tokens& t = tokens();
    for (size_t i = loop.begin + 1; i < _at; ++i) {
        if (t[i].text != "if" || !is(t, i + 1, "("))
            continue;
        const size_t close = closing(t, i + 1);
        // When this holds, number() gives up and the name keeps a digit hole. Listing the full
        // range instead would report names that the condition rules out.
        const bool tests = std::any_of(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(close),
                                       [&](const Token& x) { return x.text == loop.var; });
        size_t end = close + 1;
        if (is(t, end, "{"))
            end = closing(t, end);
        else
            while (end < t.size() && !is(t, end, ";"))
                end = is(t, end, "(") || is(t, end, "{") ? closing(t, end) + 1 : end + 1;
        if (tests && _at > close && _at <= end)
            return true;
    }
    return false;
}

std::optional<std::vector<int>> Evaluator::number(size_t b, size_t e)
{
    const Tokens& t = tokens();
    // Brackets are peeled only when the first one closes at the last token, so `(a) + (b)` is left
    // alone.
    while (e > b + 1 && is(t, b, "(") && closing(t, b) == e - 1)
        ++b, --e;
    if (e <= b || _depth > kMaxDepth)
        return std::nullopt;
    // The plus is tried first, so `a - b + c` splits into `a - b` and `c` and keeps its meaning.
    // Sums with two or more plus signs at the same level are not read.
    const auto sum = split(t, b, e, "+");
    const auto difference = split(t, b, e, "-");
    if (sum.size() == 2 || difference.size() == 2) {
        const auto& parts = sum.size() == 2 ? sum : difference;
        const auto l = number(parts[0].first, parts[0].second);
        const auto r = number(parts[1].first, parts[1].second);
        if (!l || !r || l->size() * r->size() > kMaxAlternatives)
            return std::nullopt;
        std::vector<int> out;
        // Each value of the left side meets each of the right. With i running from 0 to 2, `i + 1`
        // gives 1, 2 and 3.
        for (int x : *l)
            for (int y : *r)
                out.push_back(sum.size() == 2 ? x + y : x - y);
        return out;
    }
    if (e == b + 1 && t[b].type == Token::Number) {
        char* end = nullptr;
        // Base 0 accepts hexadecimal and octal forms as well. Where reading stops decides: a u or
        // l suffix is fine, while 1.5 stops at the dot and is refused.
        const long v = std::strtol(t[b].text.c_str(), &end, 0);
        if (end && (*end == '\0' || *end == 'u' || *end == 'U' || *end == 'l' || *end == 'L'))
            return std::vector<int>{static_cast<int>(v)};
        return std::nullopt;
    }
    // The size of a table is the number of its elements at the top level, so a row in braces
    // counts as one.
    if (e == b + 4 && t[b].text == "std::size" && is(t, b + 1, "(") && t[b + 2].type == Token::Ident) {
        for (auto [file, c] : constantsNamed(t[b + 2].text))
            if (is(_index._files[file].tokens, c->begin, "{"))
                return std::vector<int>{static_cast<int>(split(_index._files[file].tokens, c->begin + 1, c->end - 1, ",").size())};
        return std::nullopt;
    }
    if (e == b + 1 && t[b].type == Token::Ident) {
        // Loops come before constants because `int i = 0` in a loop header is also recorded as a
        // constant. The limit allows 256 values: 0 to 255 passes, 0 to 256 does not.
        if (const auto* loop = loopOf(t[b].text)) {
            if (guarded(*loop))
                return std::nullopt;
            const auto range = loopRange(*loop);
            if (!range || range->second - range->first >= static_cast<int>(kMaxAlternatives))
                return std::nullopt;
            std::vector<int> out;
            for (int v = range->first; v <= range->second; ++v)
                out.push_back(v);
            return out;
        }
        for (auto [file, c] : constantsNamed(lastComponent(t[b].text))) {
            if (!c->fixed)
                continue;
            // An initializer is evaluated in its own file, function and position, so that the
            // names in it mean what they mean there.
            Evaluator inner(_index, file, c->function, c->begin, _depth + 1);
            if (auto v = inner.number(c->begin, c->end))
                return v;
        }
    }
    return std::nullopt;
}

std::optional<Alts> Evaluator::text(size_t b, size_t e)
{
    const Tokens& t = tokens();
    if (_depth > kMaxDepth)
        return std::nullopt;
    for (;;) {
        // Brackets and c_str() can wrap each other, so both are peeled until neither fits. For `a
        // + b.c_str()` the tail is dropped as well, which leaves the text the same.
        if (e > b + 1 && is(t, b, "(") && closing(t, b) == e - 1) {
            ++b, --e;
        } else if (e >= b + 4 && is(t, e - 4, ".") && (t[e - 3].text == "c_str" || t[e - 3].text == "data") &&
                   is(t, e - 2, "(") && is(t, e - 1, ")")) {
            e -= 4;
        } else {
            break;
        }
    }
    if (e <= b)
        return std::nullopt;
    // cond ? a : b
    int depth = 0;
    for (size_t i = b; i < e; ++i) {
        if (is(t, i, "(") || is(t, i, "[") || is(t, i, "{"))
            ++depth;
        else if (is(t, i, ")") || is(t, i, "]") || is(t, i, "}"))
            --depth;
        else if (depth == 0 && is(t, i, "?")) {
            // nested counts inner conditions so that the right colon is found. In `c ? d ? x : y :
            // z` the second ? makes it 1, the first colon takes it back to 0, and the second colon
            // splits the outer condition.
            int nested = 0, d = 0;
            for (size_t j = i + 1; j < e; ++j) {
                if (is(t, j, "(") || is(t, j, "[") || is(t, j, "{"))
                    ++d;
                else if (is(t, j, ")") || is(t, j, "]") || is(t, j, "}"))
                    --d;
                else if (d == 0 && is(t, j, "?"))
                    ++nested;
                else if (d == 0 && is(t, j, ":") && nested-- == 0) {
                    auto yes = text(i + 1, j);
                    auto no = text(j + 1, e);
                    // One readable branch is enough; the other is left out of the list. Only when
                    // both fail is the whole expression unreadable.
                    if (!yes && !no)
                        return std::nullopt;
                    Alts out = yes ? *yes : Alts{};
                    if (no)
                        addAll(out, *no);
                    return out;
                }
            }
            return std::nullopt;
        }
    }
    // a + b + c: the product of the parts; a part that cannot be read is a hole.
    const auto parts = split(t, b, e, "+");
    if (parts.size() > 1) {
        // Starts from one empty text and appends each part in turn. `"btn_" + std::to_string(i)`
        // with i from 1 to 2 goes from "" to "btn_", then to "btn_1" and "btn_2".
        Alts out{""};
        bool anyKnown = false;
        for (auto [pb, pe] : parts) {
            auto part = term(pb, pe);
            anyKnown = anyKnown || part.has_value();
            const Alts values = part ? *part : Alts{std::string(1, hole::TEXT)};
            Alts next;
            for (const std::string& head : out)
                for (const std::string& tail : values)
                    next.push_back(head + tail);
            if (next.size() > kMaxAlternatives)
                return std::nullopt;
            out = next;
        }
        // A sum in which no part could be read would be a pattern of mere holes that matches
        // nearly anything, so it counts as unreadable.
        if (!anyKnown)
            return std::nullopt;
        return out;
    }
    return term(b, e);
}

std::optional<Alts> Evaluator::term(size_t b, size_t e)
{
    const Tokens& t = tokens();
    while (e > b + 1 && is(t, b, "(") && closing(t, b) == e - 1)
        ++b, --e;
    if (e <= b)
        return std::nullopt;
    if (e == b + 1 && t[b].type == Token::String)
        return Alts{holesForConversions(t[b].text)};
    if (e == b + 1 && t[b].text == "nullptr")
        return Alts{}; // no name: the branch that gives it adds nothing
    const std::string& head = t[b].text;
    // An unknown number still gives a digit hole, which is narrower than the text hole a sum uses
    // for an unreadable part.
    if (head == "std::to_string" && is(t, b + 1, "(") && closing(t, b + 1) == e - 1) {
        const auto values = number(b + 2, e - 1);
        if (!values)
            return Alts{std::string(1, hole::DIGITS)};
        Alts out;
        for (int v : *values)
            out.push_back(std::to_string(v));
        return out;
    }
    // Three tokens are the name and an empty pair of brackets, thus the empty text. Anything
    // inside the brackets goes through text() again, so a sum or a condition is read there too.
    if (head == "std::string" && (is(t, b + 1, "(") || is(t, b + 1, "{")) && closing(t, b + 1) == e - 1)
        return e == b + 3 ? Alts{""} : text(b + 2, e - 1);
    if (t[b].type != Token::Ident)
        return std::nullopt;
    if (e == b + 1) {
        // The order is parameter, loop variable, constant: the nearest meaning of the name comes
        // first.
        if (auto bound = bindings.find(head); bound != bindings.end())
            return bound->second;
        if (const auto* loop = loopOf(head)) {
            if (loop->table.empty())
                return std::nullopt;
            if (loop->table[0] == '#') {
                const size_t open = std::stoul(loop->table.substr(1));
                return listElements(_file, open, closing(t, open) + 1, _function);
            }
            return constant(loop->table);
        }
        return constant(lastComponent(head));
    }
    // table[i], table[i].field, row.field, row->field
    size_t k = b + 1;
    // The index itself is not looked at. `kNames[i]` gives the texts of the whole table, because
    // any row may be meant.
    const bool indexed = is(t, k, "[");
    if (indexed)
        k = closing(t, k) + 1;
    if (indexed && k == e)
        return constant(lastComponent(head));
    // Only a single field after the name or index is read. The table is the indexed name, the one
    // a range loop runs over, or the one a local reference was taken from.
    if (k + 2 == e && (is(t, k, ".") || is(t, k, "->")) && t[k + 1].type == Token::Ident) {
        if (indexed)
            return column(lastComponent(head), t[k + 1].text);
        if (const auto* loop = loopOf(head); loop && !loop->table.empty() && loop->table[0] != '#')
            return column(loop->table, t[k + 1].text);
        for (auto [file, c] : constantsNamed(head)) { // const Row& row = table[i];
            const Tokens& ct = _index._files[file].tokens;
            if (c->end > c->begin + 1 && ct[c->begin].type == Token::Ident && is(ct, c->begin + 1, "["))
                return column(lastComponent(ct[c->begin].text), t[k + 1].text);
        }
        return std::nullopt;
    }
    if (is(t, b + 1, "(") && closing(t, b + 1) == e - 1)
        return call(b, e);
    return std::nullopt;
}

std::optional<Alts> Evaluator::listElements(int file, size_t b, size_t e, int function)
{
    const Tokens& ct = _index._files[file].tokens;
    // The evaluator stands at the initializer itself, one level deeper. Without braces the range
    // is one expression; with them the elements that can be read are merged and the others left
    // out.
    Evaluator inner(_index, file, function, b, _depth + 1);
    if (!is(ct, b, "{"))
        return inner.text(b, e);
    Alts out;
    bool any = false;
    for (auto [pb, pe] : split(ct, b + 1, e - 1, ",")) {
        if (pe > pb && is(ct, pb, "{"))
            continue; // a row of a struct table: read by column
        if (auto v = inner.text(pb, pe)) {
            any = true;
            addAll(out, *v);
        }
    }
    if (!any)
        return std::nullopt;
    return out;
}

std::optional<Alts> Evaluator::constant(const std::string& name)
{
    Alts out;
    bool any = false;
    // Merges what each constant of that name gives, so a variable assigned in several places
    // yields the texts of all readable assignments.
    for (auto [file, c] : constantsNamed(name))
        if (auto v = listElements(file, c->begin, c->end, c->function)) {
            any = true;
            addAll(out, *v);
        }
    if (!any)
        return std::nullopt;
    return out;
}

// The `field` of every row of a struct table.
std::optional<Alts> Evaluator::column(const std::string& table, const std::string& field)
{
    Alts out;
    bool any = false;
    for (auto [file, c] : constantsNamed(table)) {
        const std::vector<std::string>* fields = nullptr;
        // The struct is looked up by the table's type name. Both the table's file and the current
        // one are tried, the current one winning when both define it; only then is any other file
        // searched.
        for (int f : {file, _file})
            if (auto it = _index._files[f].structFields.find(c->type); it != _index._files[f].structFields.end())
                fields = &it->second;
        for (size_t f = 0; !fields && f < _index._files.size(); ++f)
            if (auto it = _index._files[f].structFields.find(c->type); it != _index._files[f].structFields.end())
                fields = &it->second;
        if (!fields)
            continue;
        const auto at = std::find(fields->begin(), fields->end(), field);
        if (at == fields->end())
            continue;
        // Rows are filled in the order of the fields. For a struct with fields id and file, "file"
        // has index 1, and the row `{7, "ui/a.csb"}` gives "ui/a.csb".
        const size_t index = static_cast<size_t>(at - fields->begin());
        const Tokens& ct = _index._files[file].tokens;
        if (!is(ct, c->begin, "{"))
            continue;
        Evaluator inner(_index, file, c->function, c->begin, _depth + 1);
        for (auto [rb, re] : split(ct, c->begin + 1, c->end - 1, ",")) {
            if (!is(ct, rb, "{"))
                continue;
            const auto cells = split(ct, rb + 1, closing(ct, rb), ",");
            std::optional<Alts> v;
            for (auto [xb, xe] : cells) // .field = value
                if (is(ct, xb, ".") && xb + 2 < xe && ct[xb + 1].text == field && is(ct, xb + 2, "="))
                    v = inner.text(xb + 3, xe);
            // The position counts only when no cell names the field and the cell there is not a
            // named one itself. A row too short to reach the index leaves the field out.
            if (!v && index < cells.size() && !is(ct, cells[index].first, "."))
                v = inner.text(cells[index].first, cells[index].second);
            if (v) {
                any = true;
                addAll(out, *v);
            }
        }
    }
    if (!any)
        return std::nullopt;
    return out;
}

// A call of one of the game's functions that makes a name: its return expressions, evaluated with
// the call's arguments, or the format it hands to snprintf.
std::optional<Alts> Evaluator::call(size_t b, size_t e)
{
    const Tokens& t = tokens();
    const std::string name = lastComponent(t[b].text);
    const auto args = split(t, b + 2, e - 1, ",");
    std::vector<int> candidates;
    // Functions are matched by last name and by an argument count between the required and the
    // full number of parameters. With more than two matches it is unclear which one is meant, and
    // the call is not read.
    for (size_t f = 0; f < _index._functions.size(); ++f) {
        const auto& fn = _index._functions[f];
        if (lastComponent(fn.name) == name && static_cast<int>(args.size()) >= fn.requiredParams &&
            args.size() <= fn.params.size())
            candidates.push_back(static_cast<int>(f));
    }
    if (candidates.empty() || candidates.size() > 2)
        return std::nullopt;
    Alts out;
    bool any = false;
    for (int f : candidates) {
        const auto& fn = _index._functions[f];
        const Tokens& ft = _index._files[fn.file].tokens;
        Evaluator inner(_index, fn.file, f, fn.bodyBegin, _depth + 1);
        // The arguments are read by this evaluator, with the caller's loops and bindings; the body
        // sees only the results under the names of its parameters.
        for (size_t p = 0; p < fn.params.size() && p < args.size(); ++p)
            inner.bindings[fn.params[p]] = text(args[p].first, args[p].second);
        for (size_t i = fn.bodyBegin; i < fn.bodyEnd; ++i) {
            if (ft[i].text == "std::snprintf" || ft[i].text == "snprintf") {
                // The format is the third argument, after the buffer and its size. Returning the
                // buffer itself usually reads as nothing, so the texts come from here.
                const auto sargs = split(ft, i + 2, closing(ft, i + 1), ",");
                if (sargs.size() < 3)
                    continue;
                auto format = inner.text(sargs[2].first, sargs[2].second);
                if (!format)
                    continue;
                // One number filled in where the call's argument is known.
                std::optional<std::vector<int>> values;
                // Exactly one value after the format, and it must be a parameter handed on as it
                // is. Format "hero_%d" called with 3 then gives "hero_3"; otherwise the hole
                // stays.
                if (sargs.size() == 4 && sargs[3].second == sargs[3].first + 1)
                    for (size_t p = 0; p < fn.params.size() && p < args.size(); ++p)
                        if (fn.params[p] == ft[sargs[3].first].text)
                            values = number(args[p].first, args[p].second);
                for (const std::string& pattern : *format) {
                    const size_t at = pattern.find(hole::DIGITS);
                    if (values && at != std::string::npos && pattern.find(hole::DIGITS, at + 1) == std::string::npos)
                        for (int v : *values)
                            addAll(out, {pattern.substr(0, at) + std::to_string(v) + pattern.substr(at + 1)});
                    else
                        addAll(out, {pattern});
                }
                any = true;
            }
            if (ft[i].type == Token::Ident && ft[i].text == "return") {
                size_t j = i + 1;
                // Brackets are jumped over, so a semicolon inside a lambda or a braced list does
                // not end the return expression early.
                while (j < fn.bodyEnd && !is(ft, j, ";"))
                    j = is(ft, j, "(") || is(ft, j, "{") || is(ft, j, "[") ? closing(ft, j) + 1 : j + 1;
                if (auto v = inner.text(i + 1, j)) {
                    any = true;
                    addAll(out, *v);
                }
                i = j;
            }
        }
    }
    if (!any || out.size() > kMaxAlternatives)
        return std::nullopt;
    return out;
}

// ---- the index --------------------------------------------------------------------------------------

void SourceIndex::addFile(const std::string& path, const std::string& text)
{
    // Only reads the tokens. Nothing is looked up yet, because a name may be defined in a file
    // added later. The path is also what twin() uses to pair a source with its header.
    File file;
    file.path = path;
    file.tokens = tokenize(text);
    _files.push_back(std::move(file));
}

std::set<std::string> SourceIndex::learnedRoles() const
{
    std::set<std::string> out;
    // The built-in calls are in the map as well, so they appear next to the learned functions, as
    // in "getChildByName/0=node". Roles that differ only in argument counts or added text fall
    // together into one entry.
    for (const auto& [name, role] : _roles)
        out.insert(name + "/" + std::to_string(role.argument) + "=" + kindName(role.kind));
    return out;
}

namespace {

// The engine calls that take a name: last name, argument, kind, the argument counts they take, the
// qualifier they must be written with; the name is looked up in the object they are called on.
struct Seed {
    // Arguments are counted from 0. In `findNodeByName(root, "bar")` argument 1 is the name and
    // argument 0 the node searched. The counts tell overloads apart, and a qualifier keeps common
    // names such as create from matching calls on other classes.
    const char* name;
    int argument;
    NameKind kind;
    int minArgs, maxArgs;
    const char* qualifier;
    int receiverParam = -1; // or in this argument
};
const Seed kSeeds[] = {
    {"getChildByName", 0, NameKind::Node, 1, 1, ""},
    {"findNodeByName", 1, NameKind::Node, 2, 2, "", 0},
    {"play", 0, NameKind::Animation, 2, 2, ""},
    {"isAnimationInfoExists", 0, NameKind::Animation, 1, 1, ""},
    {"getAnimationInfo", 0, NameKind::Animation, 1, 1, ""},
    {"getAnimationDuration", 0, NameKind::Animation, 1, 1, ""},
    {"setAnimationEndCallFunc", 0, NameKind::Animation, 2, 2, ""},
    {"clearAnimationEndCallFunc", 0, NameKind::Animation, 1, 1, ""},
    {"setAnimation", 1, NameKind::Animation, 3, 3, ""},
    {"addAnimation", 1, NameKind::Animation, 3, 4, ""},
    {"hasAnimation", 0, NameKind::Animation, 1, 1, ""},
    {"createWithSpriteFrameName", 0, NameKind::Frame, 1, 1, ""},
    {"setSpriteFrame", 0, NameKind::Frame, 1, 1, ""},
    {"getSpriteFrameByName", 0, NameKind::Frame, 1, 1, ""},
    {"createNode", 0, NameKind::Layout, 1, 1, "LayoutLoader"},
    {"createTimeline", 0, NameKind::Layout, 1, 1, "LayoutLoader"},
    {"createNodeWithTimeline", 0, NameKind::Layout, 2, 2, "LayoutLoader"},
    {"createWithJsonFile", 0, NameKind::Skeleton, 2, 3, ""},
    {"create", 0, NameKind::Particle, 1, 1, "ParticleSystemQuad"},
    {"addSpriteFramesWithFile", 0, NameKind::Sheet, 1, 1, ""},
};

// Whether [b, e) hands the parameter `param` on: as it is, through c_str(), std::string(...), a
// branch of ?:, or with a literal added before or after it.
bool passes(const Tokens& t, size_t b, size_t e, const std::string& param, std::string* prefix, std::string* suffix)
{
    // Peels what does not change the text, in any nesting. prefix and suffix are written only when
    // a literal is found next to the parameter; otherwise they keep what the caller put there.
    for (;;) {
        if (e > b + 1 && is(t, b, "(") && closing(t, b) == e - 1)
            ++b, --e;
        else if (e >= b + 4 && is(t, e - 4, ".") && t[e - 3].text == "c_str" && is(t, e - 1, ")"))
            e -= 4;
        else if (e > b + 2 && t[b].text == "std::string" && is(t, b + 1, "(") && closing(t, b + 1) == e - 1)
            b += 2, --e;
        else
            break;
    }
    if (e == b + 1)
        return t[b].text == param;
    // Three tokens exactly: the parameter, a plus and a literal. `name + ".csb"` gives the suffix
    // ".csb". Longer sums are not recognized.
    if (e == b + 3 && is(t, b + 1, "+")) {
        if (t[b].text == param && t[b + 2].type == Token::String) {
            *suffix = t[b + 2].text;
            return true;
        }
        if (t[b + 2].text == param && t[b].type == Token::String) {
            *prefix = t[b].text;
            return true;
        }
    }
    int depth = 0;
    for (size_t i = b; i < e; ++i) { // c ? param : other
        if (is(t, i, "(") || is(t, i, "["))
            ++depth;
        else if (is(t, i, ")") || is(t, i, "]"))
            --depth;
        else if (depth == 0 && is(t, i, "?")) {
            const auto branches = split(t, i + 1, e, ":");
            for (auto [xb, xe] : branches)
                if (xe == xb + 1 && t[xb].text == param)
                    return true;
            return false;
        }
    }
    return false;
}

struct Call {
    size_t name;  // the callee's token
    size_t open;  // its (
    size_t close; // its )
};

// `name(`, `name<T>(`
std::optional<Call> callAt(const Tokens& t, size_t i)
{
    if (t[i].type != Token::Ident || isKeyword(t[i].text))
        return std::nullopt;
    size_t open = i + 1;
    if (is(t, open, "<")) {
        // The < may also be a comparison. Meeting a semicolon, an opening brace or a closing round
        // bracket before the matching > settles that it is no template call.
        int depth = 0;
        for (; open < t.size(); ++open) {
            if (is(t, open, "<"))
                ++depth;
            else if (is(t, open, ">") && --depth == 0)
                break;
            else if (is(t, open, ";") || is(t, open, "{") || is(t, open, ")"))
                return std::nullopt;
        }
        ++open;
    }
    if (!is(t, open, "("))
        return std::nullopt;
    return Call{i, open, closing(t, open)};
}

bool roleApplies(const SourceIndex::Role& role, const std::string& callee, size_t argCount)
{
    // Also makes sure that the role's argument exists, so callers may index args with it after
    // this test. The qualifier is searched inside the written name, so a longer namespace in front
    // of it does no harm.
    return static_cast<int>(argCount) >= role.minArgs && static_cast<int>(argCount) <= role.maxArgs &&
           role.argument < static_cast<int>(argCount) &&
           (role.qualifier.empty() || callee.find(role.qualifier + "::") != std::string::npos);
}

} // namespace

bool SourceIndex::learnRoles()
{
    // One pass: a function that hands a text parameter to a call known to take a name takes a name
    // itself. With `child(Node* root, const std::string& name)` calling `findNodeByName(root,
    // name)`, child gets a node role for argument 1, looking in argument 0. Its own callers can
    // learn from that, so the caller repeats until nothing is new.
    bool learned = false;
    for (const Function& fn : _functions) {
        if (fn.params.empty())
            continue;
        const Tokens& t = _files[fn.file].tokens;
        const std::string self = lastComponent(fn.name);
        auto paramIndex = [&](const std::string& name) {
            const auto at = std::find(fn.params.begin(), fn.params.end(), name);
            return at == fn.params.end() ? -1 : static_cast<int>(at - fn.params.begin());
        };
        for (size_t i = fn.bodyBegin; i < fn.bodyEnd; ++i) {
            const auto c = callAt(t, i);
            if (!c)
                continue;
            const std::string callee = lastComponent(t[i].text);
            const auto [first, last] = _roles.equal_range(callee);
            if (first == last)
                continue;
            const auto args = split(t, c->open + 1, c->close, ",");
            // New roles are gathered first and added after the walk. A function may call its own
            // namesake, and then the range being read is the one being added to.
            std::vector<Role> found;
            for (auto it = first; it != last; ++it) {
                const Role& role = it->second;
                if (!roleApplies(role, t[i].text, args.size()))
                    continue;
                for (size_t p = 0; p < fn.params.size(); ++p) {
                    std::string prefix, suffix;
                    if (fn.params[p].empty() || !fn.textParams[p] ||
                        !passes(t, args[role.argument].first, args[role.argument].second, fn.params[p], &prefix, &suffix))
                        continue;
                    Role derived;
                    derived.argument = static_cast<int>(p);
                    derived.kind = role.kind;
                    // The counts come from the wrapping function, not from the inner call. The
                    // qualifier stays empty, so the wrapper is recognized however its name is
                    // qualified.
                    derived.minArgs = fn.requiredParams;
                    derived.maxArgs = static_cast<int>(fn.params.size());
                    derived.prefix = prefix + role.prefix;
                    derived.suffix = role.suffix + suffix;
                    // Where the inner call looks: one of this function's parameters, or a
                    // variable of its file.
                    std::string receiver;
                    // Where the lookup happens: the variable in the role's receiver argument, or,
                    // when the role names no place, the object before -> or a dot.
                    if (role.receiverParam >= 0 && role.receiverParam < static_cast<int>(args.size()))
                        receiver = receiverOf(fn.file, args[role.receiverParam].first, args[role.receiverParam].second);
                    else if (role.receiverParam < 0 && role.receiverVar.empty() && i >= 2 &&
                             (is(t, i - 1, "->") || is(t, i - 1, ".")) && t[i - 2].type == Token::Ident)
                        receiver = lastComponent(t[i - 2].text);
                    // A role already tied to a variable keeps it through any number of wrappers,
                    // because the innermost function looks there whoever calls it. Otherwise a
                    // receiver among the parameters is left to the call site, and any other name
                    // is remembered with its file and function.
                    if (!role.receiverVar.empty()) {
                        derived.receiverVar = role.receiverVar;
                        derived.receiverFile = role.receiverFile;
                        derived.receiverFunction = role.receiverFunction;
                    } else if (!receiver.empty() && paramIndex(receiver) >= 0) {
                        derived.receiverParam = paramIndex(receiver);
                    } else if (!receiver.empty()) {
                        derived.receiverVar = receiver;
                        derived.receiverFile = fn.file;
                        // The difference of addresses is the function's index. It needs fn to be a
                        // reference into _functions, not a copy.
                        derived.receiverFunction = static_cast<int>(&fn - _functions.data());
                    }
                    found.push_back(derived);
                }
            }
            for (const Role& derived : found) {
                // One role per argument: a body that also passes the name on without saying where
                // (a recursive search) does not hide where the first call looks.
                const auto [b, e] = _roles.equal_range(self);
                auto same = std::find_if(b, e, [&](const auto& r) {
                    return r.second.argument == derived.argument && r.second.kind == derived.kind &&
                           r.second.minArgs == derived.minArgs && r.second.maxArgs == derived.maxArgs &&
                           r.second.prefix == derived.prefix && r.second.suffix == derived.suffix;
                });
                if (same == e) {
                    _roles.emplace(self, derived);
                    learned = true;
                } else if (same->second.receiverParam < 0 && same->second.receiverVar.empty() &&
                           (derived.receiverParam >= 0 || !derived.receiverVar.empty())) {
                    // Counts as learned so that another pass lets the callers take over the
                    // receiver. It happens once per role at most, since the new entry has a
                    // receiver.
                    same->second = derived;
                    learned = true;
                }
            }
        }
    }
    return learned;
}

// The variable a node expression starts from: `root`, `dynamic_cast<T*>(root)`, or the node a
// lookup is made in (`child(root, "bar")` starts from root).
std::string SourceIndex::receiverOf(int fileIndex, size_t b, size_t e) const
{
    const Tokens& t = _files[fileIndex].tokens;
    while (e > b + 1 && is(t, b, "(") && closing(t, b) == e - 1)
        ++b, --e;
    if (e == b + 1 && t[b].type == Token::Ident)
        return lastComponent(t[b].text);
    if (e <= b)
        return "";
    // Goes to the bracket after the template argument and looks inside it.
    if ((t[b].text == "dynamic_cast" || t[b].text == "static_cast") && is(t, b + 1, "<")) {
        size_t k = b + 1;
        while (k < e && !is(t, k, "("))
            ++k;
        return k < e ? receiverOf(fileIndex, k + 1, closing(t, k)) : "";
    }
    const auto c = callAt(t, b);
    if (!c || c->close != e - 1)
        return "";
    // Follows lookups outward to the start: `child(child(root, "a"), "b")` leads to the inner call
    // and then to root. An empty result means unknown, and heldBy finds nothing under it.
    const auto args = split(t, c->open + 1, c->close, ",");
    const auto [first, last] = _roles.equal_range(lastComponent(t[b].text));
    for (auto it = first; it != last; ++it)
        if (it->second.kind == NameKind::Node && roleApplies(it->second, t[b].text, args.size()) &&
            it->second.receiverParam >= 0 && it->second.receiverParam < static_cast<int>(args.size()))
            return receiverOf(fileIndex, args[it->second.receiverParam].first, args[it->second.receiverParam].second);
    return "";
}

std::set<std::string> SourceIndex::heldBy(int fileIndex, int function, const std::string& var) const
{
    const auto& holds = _files[fileIndex].holds;
    const auto found = holds.find(var);
    if (found == holds.end())
        return {};
    // The function's own entry wins even when it is empty. A local variable set from something
    // unreadable thus does not pick up the layouts of a namesake in another function.
    if (const auto here = found->second.find(function); function >= 0 && here != found->second.end())
        return here->second;
    std::set<std::string> all; // a member, set in another function of the file
    for (const auto& [f, layouts] : found->second)
        all.insert(layouts.begin(), layouts.end());
    return all;
}

// The layouts held by what a lookup looks in, or nothing when the code does not show it.
std::vector<std::string> SourceIndex::receivedLayouts(int fileIndex, int function, size_t callee,
                                                      const std::vector<std::pair<size_t, size_t>>& args,
                                                      const Role& role) const
{
    const Tokens& t = _files[fileIndex].tokens;
    std::set<std::string> layouts;
    // A variable fixed by the role comes first, then the argument the role points to, and last the
    // object the call is made on. If none fits, the result is empty. The set in between sorts the
    // layouts and removes repeats.
    if (!role.receiverVar.empty()) {
        layouts = heldBy(role.receiverFile, role.receiverFunction, role.receiverVar);
    } else if (role.receiverParam >= 0) {
        if (role.receiverParam < static_cast<int>(args.size()))
            layouts = heldBy(fileIndex, function,
                             receiverOf(fileIndex, args[role.receiverParam].first, args[role.receiverParam].second));
    } else if (callee >= 2 && (is(t, callee - 1, "->") || is(t, callee - 1, ".")) && t[callee - 2].type == Token::Ident) {
        layouts = heldBy(fileIndex, function, lastComponent(t[callee - 2].text));
    }
    return {layouts.begin(), layouts.end()};
}

// Variables that hold a layout: set from a call that loads one (root = createNode("scene/X.csb"),
// or createNodeWithTimeline(file, &timeline)), or from a lookup in a variable that holds one
// (bar = child(root, "bar")). True when it found more.
bool SourceIndex::findHolders(int fileIndex)
{
    File& file = _files[fileIndex];
    const Tokens& t = file.tokens;
    bool more = false;
    auto hold = [&](const std::string& var, int function, const std::vector<std::string>& layouts) {
        // The entry is created even when layouts is empty; heldBy takes its presence as a sign
        // that the function sets the variable itself.
        auto& held = file.holds[var][function];
        // The insertion has to stand left of ||, or it would be skipped once more is true.
        for (const std::string& l : layouts)
            more = held.insert(l).second || more;
    };
    // What the calls in [b, e) load or look in, and the variables they fill through a pointer.
    auto loaded = [&](size_t b, size_t e, int function, std::vector<std::string>* outParams) {
        std::vector<std::string> layouts;
        for (size_t i = b; i < e; ++i) {
            const auto c = callAt(t, i);
            if (!c)
                continue;
            const auto args = split(t, c->open + 1, c->close, ",");
            const auto [first, last] = _roles.equal_range(lastComponent(t[i].text));
            for (auto it = first; it != last; ++it) {
                const Role& role = it->second;
                if (!roleApplies(role, t[i].text, args.size()))
                    continue;
                // A node found inside a layout counts as belonging to it, so a lookup hands on the
                // layouts of the place it looks in.
                if (role.kind == NameKind::Node) {
                    const auto held = receivedLayouts(fileIndex, function, i, args, role);
                    layouts.insert(layouts.end(), held.begin(), held.end());
                    continue;
                }
                if (role.kind != NameKind::Layout)
                    continue;
                Evaluator eval(*this, fileIndex, function, args[role.argument].first);
                // Only texts with the form of a layout path are kept; a picture or a bare word
                // handed to the same call adds nothing.
                if (const auto names = eval.text(args[role.argument].first, args[role.argument].second))
                    for (const std::string& n : *names)
                        if (pathKind(role.prefix + n + role.suffix) == NameKind::Layout)
                            layouts.push_back(role.prefix + n + role.suffix);
                // An argument of exactly two tokens, & and a name, is filled by the call. In
                // `createNodeWithTimeline(file, &timeline)` the timeline is then tied to the same
                // layout as the returned node.
                if (outParams)
                    for (auto [ab, ae] : args)
                        if (ae == ab + 2 && is(t, ab, "&") && t[ab + 1].type == Token::Ident)
                            outParams->push_back(lastComponent(t[ab + 1].text));
            }
        }
        return layouts;
    };
    // Assignments are recorded as constants too, so this covers `root = createNode(...)` in any
    // function as well as initializers.
    for (const Constant& c : file.constants)
        hold(c.name, c.function, loaded(c.begin, c.end, c.function, nullptr));
    for (int f : file.functions) {
        const Function& fn = _functions[f];
        std::vector<std::string> outParams;
        for (size_t i = fn.bodyBegin; i < fn.bodyEnd; ++i) {
            const auto c = callAt(t, i);
            if (!c)
                continue;
            outParams.clear();
            const auto layouts = loaded(i, c->close + 1, f, &outParams);
            for (const std::string& var : outParams)
                hold(var, f, layouts);
            // Goes on just behind the opening bracket, so calls among the arguments are examined
            // in their own right.
            i = c->open;
        }
    }
    return more;
}

void SourceIndex::collect(int fileIndex)
{
    const File& file = _files[fileIndex];
    const Tokens& t = file.tokens;
    // Marks the tokens of arguments already read through a role, so the second loop does not
    // report the same path again.
    std::vector<bool> taken(t.size(), false);
    for (size_t i = 0; i < t.size(); ++i) {
        const auto c = callAt(t, i);
        if (!c)
            continue;
        const std::string callee = lastComponent(t[i].text);
        const int function = functionAt(_functions, file.functions, i);
        const auto args = split(t, c->open + 1, c->close, ",");
        // Names given to nodes by the code itself. Patterns and empty texts are left out, so the
        // set holds exact names only.
        if (callee == "setName" && args.size() == 1) {
            Evaluator eval(*this, fileIndex, function, i);
            if (auto names = eval.text(args[0].first, args[0].second))
                for (const std::string& n : *names)
                    if (!n.empty() && !hasHole(n))
                        _madeNames.insert(n);
            continue;
        }
        const auto [first, last] = _roles.equal_range(callee);
        std::vector<Reference> found;
        std::vector<std::vector<std::string>> received;
        for (auto it = first; it != last; ++it) {
            const Role& role = it->second;
            if (!roleApplies(role, t[i].text, args.size()))
                continue;
            const auto [ab, ae] = args[role.argument];
            Evaluator eval(*this, fileIndex, function, ab);
            const auto names = eval.text(ab, ae);
            // An unreadable argument is not marked as taken, so a path literal inside it can still
            // be picked up by the second loop.
            if (!names)
                continue;
            for (size_t k = ab; k < ae; ++k)
                taken[k] = true;
            for (const std::string& n : *names) {
                // A text that is empty or made of holes alone says nothing about which asset is
                // meant.
                if (n.empty() || n.find_first_not_of(std::string(1, hole::TEXT) + hole::DIGITS) == std::string::npos)
                    continue;
                const std::string name = role.prefix + n + role.suffix;
                Reference ref;
                // The form of the path goes before the role: a name ending in .csb is a layout
                // whatever the call was known for. Without a known form, an extension after the
                // last slash drops the name, so "ui/button.png" is skipped while "ui/button" keeps
                // the role's kind.
                const auto form = pathKind(name);
                ref.kind = form.value_or(role.kind);
                if (isPathKind(role.kind) && !form) {
                    // A path of another kind (a picture where a layout or a picture may go).
                    if (name.find('.', name.rfind('/') == std::string::npos ? 0 : name.rfind('/')) != std::string::npos)
                        continue;
                    ref.kind = role.kind;
                }
                ref.name = name;
                ref.file = file.path;
                ref.line = t[i].line;
                ref.callee = t[i].text;
                found.push_back(ref);
                received.push_back(receivedLayouts(fileIndex, function, i, args, role));
            }
        }
        // near says where a name should be sought. If the same call names a path, as in
        // `f("ui/a.csb", "open")`, that path goes first; otherwise it is the layouts held by the
        // receiver. received runs parallel to found.
        std::vector<std::string> paths;
        for (const Reference& ref : found)
            if (isPathKind(ref.kind))
                paths.push_back(ref.name);
        for (size_t k = 0; k < found.size(); ++k) {
            found[k].near = paths.empty() ? received[k] : paths;
            _references.push_back(found[k]);
        }
    }
    // Paths written alone: a constant, a table row, an argument of a call that is no lookup.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].type != Token::String || taken[i])
            continue;
        // No callee is set for these, as no call is known to use the path. Literals that do not
        // look like a path are passed over.
        const std::string name = holesForConversions(t[i].text);
        const auto kind = pathKind(name);
        if (!kind)
            continue;
        Reference ref;
        ref.kind = *kind;
        ref.name = name;
        ref.file = file.path;
        ref.line = t[i].line;
        _references.push_back(ref);
    }
}

void SourceIndex::resolve()
{
    // Within a file the structure comes first, because constants record the function they lie in.
    // Evaluation starts only after this loop, when names from other files can be found. The steps
    // append to the index, so a second call would record things twice.
    for (int f = 0; f < static_cast<int>(_files.size()); ++f) {
        findStructure(f);
        findConstants(f);
        findLoops(f);
    }
    // Defaults usually stand in the header while the definition omits them. For `load(file, bool x
    // = false)` the definition says 2 and the declaration 1, and the smaller counts. This must
    // precede learnRoles, which copies the number into the roles.
    for (Function& fn : _functions) {
        const auto declared = _declaredRequired.find({lastComponent(fn.name), static_cast<int>(fn.params.size())});
        if (declared != _declaredRequired.end())
            fn.requiredParams = std::min(fn.requiredParams, declared->second);
    }
    for (const Seed& seed : kSeeds) {
        Role role;
        role.argument = seed.argument;
        role.kind = seed.kind;
        role.minArgs = seed.minArgs;
        role.maxArgs = seed.maxArgs;
        role.qualifier = seed.qualifier;
        role.receiverParam = seed.receiverParam;
        _roles.emplace(seed.name, role);
    }
    // Each pass can only see one more layer of wrappers for certain, so passes run until one adds
    // nothing.
    while (learnRoles()) {
    }
    for (int pass = 0; pass < 4; ++pass) { // a holder found may fill another
        bool more = false;
        // The call stands left of || so that it runs for each file even after one has reported
        // more.
        for (int f = 0; f < static_cast<int>(_files.size()); ++f)
            more = findHolders(f) || more;
        if (!more)
            break;
    }
    for (int f = 0; f < static_cast<int>(_files.size()); ++f)
        collect(f);
    // unique merges neighbours only, so equal references have to be brought together first. near
    // is not compared: references that differ only in it become one.
    std::sort(_references.begin(), _references.end(), [](const Reference& a, const Reference& b) {
        return std::tie(a.file, a.line, a.kind, a.name) < std::tie(b.file, b.line, b.kind, b.name);
    });
    _references.erase(std::unique(_references.begin(), _references.end(),
                                  [](const Reference& a, const Reference& b) {
                                      return a.file == b.file && a.line == b.line && a.kind == b.kind &&
                                             a.name == b.name && a.callee == b.callee;
                                  }),
                      _references.end());
}

} // namespace assetstest
