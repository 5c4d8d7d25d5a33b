#pragma once
// Kills a forked child at each write of its work to a store file, to show that what the work
// stores together survives a crash whole or not at all.
//
// The child runs the work on a SteppedStore over the file: before every write and before every
// commit of a group the store reports the step it reached over a pipe and waits until it is told
// to go on. runKilledAt kills the child at one chosen step; a test runs the work once without a
// kill to count the steps, then once per step, and reads the file after each kill.

#include "engine/platform/SqliteStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fwtest {

class SteppedStore : public eng::Store {
public:
    SteppedStore(std::unique_ptr<eng::Store> inner, int reportFd, int goOnFd)
        : _inner(std::move(inner)), _reportFd(reportFd), _goOnFd(goOnFd)
    {
    }

    bool getBool(const std::string& k, bool d) override { return _inner->getBool(k, d); }
    int getInt(const std::string& k, int d) override { return _inner->getInt(k, d); }
    float getFloat(const std::string& k, float d) override { return _inner->getFloat(k, d); }
    double getDouble(const std::string& k, double d) override { return _inner->getDouble(k, d); }
    std::string getString(const std::string& k, const std::string& d) override { return _inner->getString(k, d); }
    std::vector<uint8_t> getData(const std::string& k, const std::vector<uint8_t>& d) override
    {
        return _inner->getData(k, d);
    }
    void setBool(const std::string& k, bool v) override { step(), _inner->setBool(k, v); }
    void setInt(const std::string& k, int v) override { step(), _inner->setInt(k, v); }
    void setFloat(const std::string& k, float v) override { step(), _inner->setFloat(k, v); }
    void setDouble(const std::string& k, double v) override { step(), _inner->setDouble(k, v); }
    void setString(const std::string& k, const std::string& v) override { step(), _inner->setString(k, v); }
    void setData(const std::string& k, const std::vector<uint8_t>& v) override { step(), _inner->setData(k, v); }
    bool has(const std::string& k) override { return _inner->has(k); }
    void remove(const std::string& k) override { step(), _inner->remove(k); }
    void flush() override { _inner->flush(); }

protected:
    void beginGroupLevel(int) override { _groups.push_back(std::make_unique<Group>(*_inner)); }
    void endGroupLevel(int level, bool keep) override
    {
        if (level == 1)
            step();
        if (_groups.empty())
            return;
        keep ? _groups.back()->commit() : _groups.back()->cancel();
        _groups.pop_back();
    }

private:
    void step()
    {
        ++_steps;
        char go = 0;
        if (write(_reportFd, &_steps, sizeof _steps) != sizeof _steps || read(_goOnFd, &go, 1) != 1)
            _exit(3);
    }

    std::unique_ptr<eng::Store> _inner;
    std::vector<std::unique_ptr<Group>> _groups;
    int _reportFd;
    int _goOnFd;
    int _steps = 0;
};

// Runs `work` in a forked child on the store file at `path` and kills the child when it reaches
// step `killAt` (1: before its first write). Answers the steps the child passed when it finished
// without being killed (so killAt 0 counts them), or -1 when it was killed.
inline int runKilledAt(const std::string& path, int killAt, const std::function<void()>& work)
{
    int report[2];
    int goOn[2];
    if (pipe(report) != 0 || pipe(goOn) != 0)
        return -2;
    const pid_t child = fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        close(report[0]);
        close(goOn[1]);
        eng::Store::setInstance(std::make_unique<SteppedStore>(eng::SqliteStore::open(path), report[1], goOn[0]));
        work();
        _exit(0);
    }
    close(report[1]);
    close(goOn[0]);
    int reached = 0;
    int step = 0;
    bool killed = false;
    while (read(report[0], &step, sizeof step) == sizeof step) {
        reached = step;
        if (step == killAt) {
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        if (write(goOn[1], "g", 1) != 1)
            break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    close(goOn[1]);
    if (killed)
        return WIFSIGNALED(status) ? -1 : -2;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's work did not finish";
    return reached;
}

} // namespace fwtest
