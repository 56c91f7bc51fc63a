#pragma once

// The terminal's own settings.
struct AppSettings {
    bool lightTheme = true; // light colour scheme

    AppSettings withLightTheme(bool value) const { return {value}; }

    bool operator==(const AppSettings&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("lightTheme", self.lightTheme);
    }
};
