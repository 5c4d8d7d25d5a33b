#pragma once
// A scene that another part of the game provides, standing in until it is built: a scene named
// after the class it stands for, showing that name, with the buttons a flow needs of it.

#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

class StandInScene : public eng::Scene {
public:
    [[nodiscard]] static StandInScene* create(const std::string& className);
    [[nodiscard]] bool initWithClass(const std::string& className);

    // A button named `name` (titled `title`) that calls `action` when tapped.
    void addAction(const std::string& name, const std::string& title, std::function<void()> action);

private:
    std::vector<eng::Node*> _actions;
};
