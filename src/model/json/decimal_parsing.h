#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Strict parsing of a decimal text: finite numbers only.
std::optional<double> parseDecimal(const QString& text);
// The same for UTF-8 bytes; the usual plain forms are read without a
// QString.
std::optional<double> parseDecimal(std::string_view utf8);
