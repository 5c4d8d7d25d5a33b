#pragma once
// A fresh director with a running scene for each test, and small helpers to step frames.

#include "engine/Engine.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace enginetest {

class EngineFixture : public fwtest::SceneFixture {
protected:
    void frames(int n, float dt = 1.f / 60)
    {
        for (int i = 0; i < n; ++i)
            director->step(dt);
    }

    eng::Director* director = eng::Director::getInstance();
};

// A fixture with one plain node on the running scene.
class NodeFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        node = eng::Node::create();
        scene->addChild(node);
    }

    eng::Node* node = nullptr;
};

// A node that reports its own destruction.
class ProbeNode : public eng::Node {
public:
    static ProbeNode* create(bool* destroyed)
    {
        auto* node = eng::createAutoreleased<ProbeNode>();
        node->_destroyed = destroyed;
        *destroyed = false;
        return node;
    }
    ~ProbeNode() override
    {
        if (_destroyed)
            *_destroyed = true;
    }
    int value = 42;

private:
    bool* _destroyed = nullptr;
};

} // namespace enginetest
