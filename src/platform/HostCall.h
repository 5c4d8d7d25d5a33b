#pragma once
// The one way the game calls its host. A backend (the JNI bridge on a device, the simulated host
// on the desktop, a recorder in tests) answers each call, or says that it lacks the method; the
// game then goes on as if the call had not been made: a void call does nothing, a boolean query
// answers false and a string query answers its empty text. All calls are made on the main thread.

#include "platform/HostMethods.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument or result: nothing (void), boolean, int, float or text (UTF-8).
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;
using HostArgs = std::vector<HostValue>;

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // The method's answer (std::monostate for a void method), or nullopt when the host has no
    // such method. The arguments match the method's signature.
    virtual std::optional<HostValue> call(const HostMethod& method, const HostArgs& args) = 0;
};

class HostCall {
public:
    // The backend is not owned; null stands for a host that has none of the methods.
    static void setBackend(HostBackend* backend);
    static HostBackend* getBackend();

    // Each answers whether the host had the method.
    static bool callVoid(HostMethodId id, const HostArgs& args = {});
    // false when the host lacks the method or answers something else than a boolean.
    static bool callBool(HostMethodId id, const HostArgs& args = {});
    // The method's text, or its skipped-call text: "{}" for the profile, "" for the others.
    static std::string callString(HostMethodId id, const HostArgs& args = {});

    static std::string skippedText(HostMethodId id);
    // Whether the arguments have the kinds of the method's signature.
    static bool argsMatch(const HostMethod& method, const HostArgs& args);
    // "AdsController.showRewardVideoAds(2)": for logs and recorded calls.
    static std::string describe(const HostMethod& method, const HostArgs& args);

private:
    static std::optional<HostValue> invoke(HostMethodId id, const HostArgs& args);
};
