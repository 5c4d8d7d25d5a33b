/*
 * Looks up the quest's kind row by id on every call, so text, icon and scale follow the current
 * id.
 */
#include "model/AchievementTask.h"

#include "model/AchievementInfo.h"

#include <cstdio>

std::string AchievementTask::getString() const
{
    const char* format = achievementInfo(id).text;
    // Longer text is cut to 127 characters.
    char text[128];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

const char* AchievementTask::getIconPath() const { return achievementInfo(id).iconPath; }

float AchievementTask::getScale() const { return achievementInfo(id).iconScale; }
