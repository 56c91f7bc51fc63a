#pragma once

#include <QHostAddress>
#include <QStringView>

#include <optional>

// IPv4 addresses as the operator types them: four decimal parts of 0 to
// 255 joined by dots. The system's own reading takes a part with a leading
// zero for octal ("010" is 8), so it is never asked.
namespace Ipv4Address {

// The address the text names, each part read as decimal (leading zeros
// included); none for anything else, host names too.
std::optional<QHostAddress> parse(QStringView text);

// The text as a form accepts it: parse's rules, and no part written with a
// leading zero ("0" itself is fine).
bool isWellFormed(QStringView text);

} // namespace Ipv4Address
