#pragma once
// Reads the game's sources and collects every name they look up in an asset: layout, skeleton,
// particle and sheet paths, and the node, animation and sprite-frame names asked of them.
//
// The scanner is a small C++ tokenizer, not a compiler. It knows the engine calls that take a
// name (Node::getChildByName, Timeline::play, SkeletonAnimation::setAnimation, Sprite frames, the
// loaders) and learns the game's own helpers from their bodies: a function that hands one of its
// parameters on to a name-taking call takes a name of that kind itself (DialogTools::child,
// MetaButtons::onPress, UITools::addSpine, showEffect, ...), so helpers written later are found
// without listing them here. At each call it evaluates the name argument where the code spells it:
// literals, constants and constant tables of the file (and the game's global tables), struct
// tables read through a loop variable, "a" + std::to_string(i) over the range of the enclosing
// for loop, a ? "b" : "c", and calls of small functions that return names (their returns are
// evaluated with the call's arguments). What it cannot evaluate (a name read from data) is left
// out; a part it cannot evaluate inside a concatenation stays a hole that matches any text, and a
// number under an `if` on the loop variable stays a hole of digits.
//
// A lookup is paired with a layout where the code shows which: a path passed to the same call
// (showEffect("effects/x.csb", "spawn")), or the layout loaded into the variable the name is looked
// up in, directly or through nodes found in it (root = initDialog(this, "scene/X.csb", ...);
// bar = child(root, "bar"); child(bar, "label")); a helper that looks in a member (hudNode looks in
// `hud`) carries that member with it. Other lookups are only known to look in some node.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assetstest {

enum class NameKind { Layout, Node, Animation, Frame, Skeleton, Particle, Sheet };
const char* kindName(NameKind kind);

// A name as the code builds it: literal text with holes where the code puts something only known
// at run time. A hole of digits comes from a number (std::to_string, %d); any other hole from a
// text (%s, a word read from a table that could not be evaluated).
namespace hole {
constexpr char DIGITS = '\x01';
constexpr char TEXT = '\x02';
} // namespace hole
bool hasHole(const std::string& pattern);
bool matchesPattern(const std::string& pattern, const std::string& name);
// The pattern as a person reads it: {n} for a number, {s} for a text.
std::string printable(const std::string& pattern);

struct Token {
    enum Type { Ident, String, Number, Punct };
    Type type = Punct;
    std::string text; // a string literal is kept without quotes, escapes resolved
    int line = 0;
};
// Comments, preprocessor lines and character literals are dropped; adjacent string literals are
// one token; a qualified name (a::b::c) is one identifier.
std::vector<Token> tokenize(const std::string& source);

// One name that the code looks up.
struct Reference {
    NameKind kind = NameKind::Node;
    std::string name; // a pattern (see hole)
    std::string file; // as given to addFile
    int line = 0;
    std::string callee; // the call that takes it, "" for a path written alone
    // The layouts and skeletons the code pairs it with: the paths passed to the same call, else
    // those loaded into the node or timeline it is looked up in (root = createNode("scene/X.csb");
    // child(root, "btn")). Empty where the code shows no pairing.
    std::vector<std::string> near;
};

class SourceIndex {
public:
    // Adds one source file; `path` is how references name it.
    void addFile(const std::string& path, const std::string& text);
    // Learns the helpers and evaluates every call; call once after the last addFile.
    void resolve();

    const std::vector<Reference>& references() const { return _references; }
    // Names the code gives its own nodes (setName("x")): looking them up needs no asset.
    const std::set<std::string>& madeNames() const { return _madeNames; }
    // The name-taking functions found, as "name/argument index=kind" (for the scanner's tests).
    std::set<std::string> learnedRoles() const;

    // The parts of the index (for the scanner itself).
    struct Role {
        int argument = 0;
        NameKind kind = NameKind::Node;
        int minArgs = 0, maxArgs = 0;
        std::string qualifier; // the callee must be written with it ("" for any)
        std::string prefix, suffix; // what the function adds around the name it is given
        // Where the name is looked up: in the node given as this argument, or in this variable of
        // the function's file (a member the helper reads), or (-1, "") the object the call is made
        // on (node->getChildByName).
        int receiverParam = -1;
        std::string receiverVar;
        int receiverFile = -1;
        int receiverFunction = -1; // the helper, whose own variable it may be
        bool operator<(const Role& o) const;
    };

    struct Function {
        std::string name; // as written: "DialogTools::child"
        int file = 0;
        size_t bodyBegin = 0, bodyEnd = 0; // token indexes of { and }
        std::vector<std::string> params;
        std::vector<bool> textParams; // declared as a char pointer or a string
        int requiredParams = 0;
    };

    struct Constant {
        std::string name;
        std::string type; // the declared type's last identifier (for struct tables)
        int function = -1; // declared inside this function, -1 at file level
        bool fixed = false; // declared const or constexpr (a number is read only from these)
        size_t begin = 0, end = 0; // the initializer's tokens
    };

    struct File {
        std::string path;
        std::vector<Token> tokens;
        std::vector<Constant> constants;
        std::map<std::string, std::vector<std::string>> structFields; // struct name -> fields in order
        struct Loop {
            std::string var;
            std::string table; // a range-for over this table, or a reference to one of its rows
            size_t begin = 0, end = 0; // where the variable is in scope
        };
        std::vector<Loop> loops;
        std::vector<int> functions; // indexes into _functions
        // Variables that hold a loaded layout (or a node or timeline of one): name -> function
        // (-1 outside any) -> the layouts.
        std::map<std::string, std::map<int, std::set<std::string>>> holds;
    };

private:
    std::vector<File> _files;
    std::vector<Function> _functions;
    std::multimap<std::string, Role> _roles; // by the callee's last name
    // Parameters without a default, as declarations (without a body) give them: by last name and
    // parameter count.
    std::map<std::pair<std::string, int>, int> _declaredRequired;
    std::vector<Reference> _references;
    std::set<std::string> _madeNames;

    friend class Evaluator;
    void findStructure(int file);
    void findConstants(int file);
    void findLoops(int file);
    bool learnRoles();
    bool findHolders(int file);
    std::set<std::string> heldBy(int file, int function, const std::string& var) const;
    std::string receiverOf(int file, size_t b, size_t e) const;
    std::vector<std::string> receivedLayouts(int file, int function, size_t callee,
                                             const std::vector<std::pair<size_t, size_t>>& args,
                                             const Role& role) const;
    void collect(int file);
};

} // namespace assetstest
