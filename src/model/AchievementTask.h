#pragma once
// AchievementTask: one daily quest, a kind of gAchievemntInfos and the amount to reach.

#include <string>

struct AchievementTask {
    int id = 0; // quest kind 1..58; 0 = no quest
    int count = 0;
    int checkpoint = 0; // progress when the map last showed it
    int progress = 0;
    bool doneOnLoad = false; // already complete when it was loaded

    bool isDone() const { return id != 0 && count > 0 && progress >= count; }
    // The kind's text with the count filled in.
    std::string getString() const;
    const char* getIconPath() const;
    float getScale() const;
};
