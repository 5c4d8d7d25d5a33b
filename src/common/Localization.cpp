/*
 * Keeps two singletons, each created at first use: a registry of language-aware objects and a
 * theme index read from the store. An object enters the registry through registerLocalized and
 * leaves it in its own destructor, so no pointer to it stays behind.
 */
#include "common/Localization.h"

#include "engine/platform/Store.h"

namespace pro {

ILocalized::~ILocalized() { Localization::getInstance().unregisterLocalized(this); }

Localization& Localization::getInstance()
{
    static Localization instance;
    return instance;
}

void Localization::init(int languageCount, const char* const*, const char* const*, DataFormat,
                        const char* settingsKey)
{
    _languageCount = languageCount < 0 ? 0 : languageCount;
    _currentLanguage = 0;
    if (settingsKey)
        _settingsKey = settingsKey;
}

void Localization::registerLocalized(ILocalized* object)
{
    // Duplicates are refused because unregistering removes a single entry; a second one would
    // outlast the object.
    if (!object || _registered.contains(object))
        return;
    _registered.add(object);
}

void Localization::unregisterLocalized(ILocalized* object) { _registered.remove(object); }

ThemeManager& ThemeManager::getInstance()
{
    static ThemeManager instance;
    return instance;
}

void ThemeManager::init(int themeCount, const char* settingsKey)
{
    _themeCount = themeCount < 0 ? 0 : themeCount;
    if (settingsKey)
        _settingsKey = settingsKey;
    // The key must be set before this read. With 3 themes a stored 3 falls back to 0; with none,
    // every stored index does.
    _currentTheme = eng::Store::getInstance().getInt(_settingsKey, 0);
    if (_currentTheme < 0 || _currentTheme >= _themeCount)
        _currentTheme = 0;
}

} // namespace pro
