#pragma once

// The gaps of the theme, so that screens built apart stand alike: between
// the lines of one group, between groups and around a screen's content.
namespace Spacing {
constexpr int small = 8;
constexpr int medium = 16;
constexpr int large = 24;
} // namespace Spacing
