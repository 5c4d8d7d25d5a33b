/*
 * Carries typed calls from the game to whichever backend is set. The public call methods go
 * through invoke, which looks up the method, compares the argument kinds with its signature and
 * then asks the backend. A refused call, an absent backend and a method the host lacks all end as
 * nullopt, which each caller turns into its own fallback.
 */
#include "platform/HostCall.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace {
// Atomic, so setting and reading the pointer from different threads is no data race; it does not
// keep the backend alive.
std::atomic<HostBackend*> gBackend{nullptr};

char kindOf(const HostValue& value)
{
    // The numbers are positions in HostValue: 1 bool, 2 int, 3 float, 4 string. Reordering the
    // variant means changing this switch too.
    switch (value.index()) {
    case 1: return 'Z';
    case 2: return 'I';
    case 3: return 'F';
    case 4: return 'S';
    default: return 'V';
    }
}
} // namespace

void HostCall::setBackend(HostBackend* backend) { gBackend.store(backend); }

HostBackend* HostCall::getBackend() { return gBackend.load(); }

bool HostCall::argsMatch(const HostMethod& method, const HostArgs& args)
{
    const HostSignature sig = HostMethods::parseSignature(method.signature);
    // Comparing the counts first keeps sig.params[i] below within range.
    if (!sig.valid || sig.params.size() != args.size())
        return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (kindOf(args[i]) != sig.params[i])
            return false;
    return true;
}

std::string HostCall::describe(const HostMethod& method, const HostArgs& args)
{
    std::string text = HostMethods::qualifiedName(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            text += ", ";
        const HostValue& v = args[i];
        if (const bool* b = std::get_if<bool>(&v))
            text += *b ? "true" : "false";
        else if (const int* n = std::get_if<int>(&v))
            text += std::to_string(*n);
        else if (const float* f = std::get_if<float>(&v)) {
            char buf[32];
            // %g drops trailing zeros: 2.0f prints as 2 and 0.5f as 0.5.
            std::snprintf(buf, sizeof(buf), "%g", static_cast<double>(*f));
            text += buf;
        } else if (const std::string* s = std::get_if<std::string>(&v))
            text += "\"" + *s + "\"";
    }
    return text + ")";
}

std::optional<HostValue> HostCall::invoke(HostMethodId id, const HostArgs& args)
{
    const HostMethod& method = HostMethods::get(id);
    // A mismatch is a fault of ours; the host would reject or misread the call, so it is not made.
    if (!argsMatch(method, args)) {
        eng::log("host call %s refused: arguments do not match %s",
                 HostMethods::qualifiedName(method).c_str(), method.signature);
        return std::nullopt;
    }
    // Loaded once, so the null check and the call use the same backend.
    HostBackend* backend = gBackend.load();
    if (!backend)
        return std::nullopt;
    return backend->call(method, args);
}

bool HostCall::callVoid(HostMethodId id, const HostArgs& args) { return invoke(id, args).has_value(); }

bool HostCall::callBool(HostMethodId id, const HostArgs& args)
{
    const auto answer = invoke(id, args);
    // The pointer looks into answer, which therefore has to stay a named local.
    const bool* value = answer ? std::get_if<bool>(&*answer) : nullptr;
    return value && *value;
}

std::string HostCall::callString(HostMethodId id, const HostArgs& args)
{
    const auto answer = invoke(id, args);
    const std::string* value = answer ? std::get_if<std::string>(&*answer) : nullptr;
    return value ? *value : skippedText(id);
}

std::string HostCall::skippedText(HostMethodId id)
{
    // "{}" is a valid object without "Uid", so FBUserInfo::parseJson takes it as no profile.
    return id == HostMethodId::FacebookHelper_getCurrentUserInfo ? "{}" : "";
}
