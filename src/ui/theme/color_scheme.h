#pragma once

#include <QColor>

// A complete tonal colour scheme of the terminal, by role.
struct ColorScheme {
    bool isDark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceContainerLow, surfaceContainer, surfaceContainerHigh;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;

    static const ColorScheme& light();
    static const ColorScheme& dark();
    static const ColorScheme& forLightTheme(bool lightTheme) { return lightTheme ? light() : dark(); }

    // Every role mixed linearly from a to b (t from 0 to 1), for the theme change.
    static ColorScheme mix(const ColorScheme& a, const ColorScheme& b, double t);

    bool operator==(const ColorScheme&) const = default;
};
