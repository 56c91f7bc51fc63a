/*
 * Sets how long snack bars and toasts stay and how long the banner slides and stays, as typed
 * durations.
 */
#pragma once

#include <chrono>

namespace MessageTimings {
using namespace std::chrono_literals;
inline constexpr auto snackBar = 3000ms;
inline constexpr auto toastShort = 2000ms;
inline constexpr auto toastLong = 3500ms;
inline constexpr auto bannerSlideIn = 1200ms;
inline constexpr auto bannerStay = 3000ms;
inline constexpr auto bannerSlideOut = 550ms;
} // namespace MessageTimings
