/*
 * Defines the light and dark colour schemes and blends between them. Each scheme starts from a
 * common base of fixed roles, fills in the rest and is kept as a constant for the life of the
 * program. Mixing walks a table of member pointers over both schemes, so a theme change can
 * produce any intermediate scheme without naming the roles one by one.
 */
#include "ui/theme/color_scheme.h"

#include <vector>

namespace {

QColor hex(const char* text)
{
    // Text that QColor cannot parse would give an invalid colour without any error, so the
    // literals must keep the "#RRGGBB" form.
    return QColor(QLatin1String(text));
}

// The fixed roles, shadow and scrim are the same in both schemes.
ColorScheme withFixedRoles()
{
    ColorScheme s;
    // These repeat tones used elsewhere: primaryFixed is the light scheme's primaryContainer and
    // primaryFixedDim the dark scheme's primary. Change such a tone in each place that holds it.
    s.primaryFixed = hex("#F4D9FF"); s.primaryFixedDim = hex("#E0B8F5");
    s.onPrimaryFixed = hex("#2B0B3F"); s.onPrimaryFixedVariant = hex("#5A396E");
    s.secondaryFixed = hex("#EFDCF5"); s.secondaryFixedDim = hex("#D3C0D8");
    s.onSecondaryFixed = hex("#221728"); s.onSecondaryFixedVariant = hex("#4F4255");
    s.tertiaryFixed = hex("#FFDADA"); s.tertiaryFixedDim = hex("#F4B7B8");
    s.onTertiaryFixed = hex("#331013"); s.onTertiaryFixedVariant = hex("#663B3C");
    s.shadow = hex("#000000"); s.scrim = hex("#000000");
    // The roles not set here are still invalid colours, so light() and dark() must each fill in
    // all of them.
    return s;
}

// The roles in one list, so that mixing walks them all.
const std::vector<QColor ColorScheme::*>& roles()
{
    using S = ColorScheme;
    // Holds every QColor member of ColorScheme. A role added to the struct must be added here too,
    // or mix() would leave it unblended and switch it abruptly from a to b at the halfway point.
    static const std::vector<QColor ColorScheme::*> all = {&S::primary, &S::onPrimary, &S::primaryContainer, &S::onPrimaryContainer,
            &S::primaryFixed, &S::primaryFixedDim, &S::onPrimaryFixed, &S::onPrimaryFixedVariant,
            &S::secondary, &S::onSecondary, &S::secondaryContainer, &S::onSecondaryContainer,
            &S::secondaryFixed, &S::secondaryFixedDim, &S::onSecondaryFixed, &S::onSecondaryFixedVariant,
            &S::tertiary, &S::onTertiary, &S::tertiaryContainer, &S::onTertiaryContainer,
            &S::tertiaryFixed, &S::tertiaryFixedDim, &S::onTertiaryFixed, &S::onTertiaryFixedVariant,
            &S::error, &S::onError, &S::errorContainer, &S::onErrorContainer,
            &S::surface, &S::onSurface, &S::surfaceVariant, &S::onSurfaceVariant,
            &S::surfaceContainerLow, &S::surfaceContainer, &S::surfaceContainerHigh,
            &S::outline, &S::outlineVariant, &S::shadow, &S::scrim,
            &S::inverseSurface, &S::onInverseSurface, &S::inversePrimary};
    return all;
}

} // namespace

const ColorScheme& ColorScheme::light()
{
    // Initialised on the first call, and the returned reference stays valid until the program
    // ends.
    static const ColorScheme scheme = [] {
        ColorScheme s = withFixedRoles();
        s.isDark = false;
        s.primary = hex("#7D469F"); s.onPrimary = hex("#FFFFFF");
        s.primaryContainer = hex("#F4D9FF"); s.onPrimaryContainer = hex("#5A396E");
        s.secondary = hex("#68596E"); s.onSecondary = hex("#FFFFFF");
        s.secondaryContainer = hex("#EFDCF5"); s.onSecondaryContainer = hex("#4F4255");
        s.tertiary = hex("#815153"); s.onTertiary = hex("#FFFFFF");
        s.tertiaryContainer = hex("#FFDADA"); s.onTertiaryContainer = hex("#663B3C");
        s.error = hex("#BA1A1A"); s.onError = hex("#FFFFFF");
        s.errorContainer = hex("#FFDAD6"); s.onErrorContainer = hex("#93000A");
        s.surface = hex("#FFF7FC"); s.onSurface = hex("#1E1A20");
        s.surfaceVariant = hex("#EBDFEA"); s.onSurfaceVariant = hex("#4C444D");
        // The container surfaces darken step by step from low to high here, while in the dark
        // scheme they grow lighter.
        s.surfaceContainerLow = hex("#F9F1F9"); s.surfaceContainer = hex("#F3EBF3");
        s.surfaceContainerHigh = hex("#EDE5ED");
        s.outline = hex("#7D747E"); s.outlineVariant = hex("#CFC3CD");
        s.inverseSurface = hex("#332F35"); s.onInverseSurface = hex("#F7EEF6");
        // The same tone as the dark scheme's primary; the dark scheme's inversePrimary is in turn
        // the primary of this one.
        s.inversePrimary = hex("#E0B8F5");
        return s;
    }();
    return scheme;
}

const ColorScheme& ColorScheme::dark()
{
    static const ColorScheme scheme = [] {
        ColorScheme s = withFixedRoles();
        s.isDark = true;
        s.primary = hex("#E0B8F5"); s.onPrimary = hex("#422255");
        // The container pairs swap their two tones between the schemes: this background is the
        // light scheme's text colour on the container, and the other way round. The secondary,
        // tertiary and error containers do the same.
        s.primaryContainer = hex("#5A396E"); s.onPrimaryContainer = hex("#F4D9FF");
        s.secondary = hex("#D3C0D8"); s.onSecondary = hex("#382C3E");
        s.secondaryContainer = hex("#4F4255"); s.onSecondaryContainer = hex("#EFDCF5");
        s.tertiary = hex("#F4B7B8"); s.onTertiary = hex("#4C2527");
        s.tertiaryContainer = hex("#663B3C"); s.onTertiaryContainer = hex("#FFDADA");
        s.error = hex("#FFB4AB"); s.onError = hex("#690005");
        s.errorContainer = hex("#93000A"); s.onErrorContainer = hex("#FFDAD6");
        s.surface = hex("#161217"); s.onSurface = hex("#E9E0E8");
        s.surfaceVariant = hex("#4C444D"); s.onSurfaceVariant = hex("#CFC3CD");
        s.surfaceContainerLow = hex("#1E1A20"); s.surfaceContainer = hex("#231E24");
        s.surfaceContainerHigh = hex("#2D282E");
        s.outline = hex("#988E97"); s.outlineVariant = hex("#4C444D");
        s.inverseSurface = hex("#E9E0E8"); s.onInverseSurface = hex("#332F35");
        s.inversePrimary = hex("#7D469F");
        return s;
    }();
    return scheme;
}

ColorScheme ColorScheme::mix(const ColorScheme& a, const ColorScheme& b, double t)
{
    // Copying a whole scheme supplies isDark, which cannot be blended: it is a's below 0.5 and b's
    // from 0.5 on. The colours are then overwritten one by one.
    ColorScheme out = t < 0.5 ? a : b;
    for (QColor ColorScheme::*role : roles()) {
        const QColor& from = a.*role;
        const QColor& to = b.*role;
        // Each channel moves on its own. From light to dark at t = 0.25, the red of primary goes
        // from 125 towards 224 and reaches about 150. Alpha is not mixed; the result is opaque. t
        // is used as given, without clamping.
        out.*role = QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                     float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                     float(from.blueF() + (to.blueF() - from.blueF()) * t));
    }
    return out;
}
