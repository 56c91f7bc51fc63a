#pragma once

#include <algorithm>

// Text is never drawn smaller than its nominal size nor larger than 1.1
// times it, whatever the platform's accessibility setting (a scale that is
// not a number counts as 1).
inline double clampTextScale(double platformScale)
{
    if (!(platformScale > 1.0))
        return 1.0;
    return std::min(platformScale, 1.1);
}
