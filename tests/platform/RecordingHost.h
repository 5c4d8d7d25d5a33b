#pragma once
// A host for tests: records every call, answers queries from a table, and can lack whole classes
// or single methods.

#include "platform/HostCall.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platformtest {

class RecordingHost : public HostBackend {
public:
    struct Call {
        HostMethodId id;
        HostArgs args;
    };

    RecordingHost() { HostCall::setBackend(this); }
    ~RecordingHost() override { HostCall::setBackend(nullptr); }

    std::optional<HostValue> call(const HostMethod& method, const HostArgs& args) override
    {
        if (missingClasses.count(method.owner) || missingMethods.count(method.id))
            return std::nullopt;
        calls.push_back({method.id, args});
        texts.push_back(HostCall::describe(method, args));
        auto answer = answers.find(method.id);
        if (answer != answers.end())
            return answer->second;
        const HostSignature sig = HostMethods::parseSignature(method.signature);
        switch (sig.result) {
        case 'Z': return HostValue(false);
        case 'I': return HostValue(0);
        case 'F': return HostValue(0.f);
        case 'S': return HostValue(std::string());
        default: return HostValue();
        }
    }

    std::vector<const Call*> callsOf(HostMethodId id) const
    {
        std::vector<const Call*> found;
        for (const Call& c : calls)
            if (c.id == id)
                found.push_back(&c);
        return found;
    }
    // The text argument at index i of the only call of id; "" when there is none.
    std::string textArg(HostMethodId id, size_t i = 0) const
    {
        auto found = callsOf(id);
        if (found.size() != 1 || found[0]->args.size() <= i)
            return "";
        const std::string* s = std::get_if<std::string>(&found[0]->args[i]);
        return s ? *s : "";
    }

    std::vector<Call> calls;
    std::vector<std::string> texts;
    std::map<HostMethodId, HostValue> answers;
    std::set<HostClass> missingClasses;
    std::set<HostMethodId> missingMethods;
};

} // namespace platformtest
