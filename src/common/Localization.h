#pragma once
// Texts that follow the language. The game ships one language, so only the registry of
// language-aware objects runs; no language change is ever requested.

#include "common/List.h"

#include <string>

namespace pro {

class ILocalized {
public:
    virtual void onLanguageChanged() = 0;

protected:
    // Not deleted through this interface; leaving unregisters the object.
    ~ILocalized();
};

class Localization {
public:
    enum class DataFormat { TEXT, JSON };

    static Localization& getInstance();

    void init(int languageCount, const char* const* languages, const char* const* files,
              DataFormat format, const char* settingsKey);
    void registerLocalized(ILocalized* object);
    void unregisterLocalized(ILocalized* object);
    int registeredCount() const { return _registered.count; }
    int getLanguageCount() const { return _languageCount; }
    int getCurrentLanguage() const { return _currentLanguage; }

private:
    Localization() = default;

    List<ILocalized*> _registered;
    int _languageCount = 0;
    int _currentLanguage = 0;
    std::string _settingsKey = "cur_lang_index";
};

// Themes: none are configured; only the set-up runs.
class ThemeManager {
public:
    static ThemeManager& getInstance();
    // Reads the stored theme index and drops it when it lies outside 0 .. count - 1.
    void init(int themeCount, const char* settingsKey);
    int getThemeCount() const { return _themeCount; }
    int getCurrentTheme() const { return _currentTheme; }

private:
    ThemeManager() = default;

    int _themeCount = 0;
    int _currentTheme = 0;
    std::string _settingsKey = "cur_theme";
};

} // namespace pro
