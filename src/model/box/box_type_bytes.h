#pragma once

#include <QtGlobal>

// The type bytes of the value encoding; a record's is 32 + its type id.
namespace TypeByte {
constexpr quint8 Null = 0;
constexpr quint8 Int = 1;
constexpr quint8 Double = 2;
constexpr quint8 Bool = 3;
constexpr quint8 Text = 4;
constexpr quint8 Bytes = 5;
constexpr quint8 IntList = 6;
constexpr quint8 DoubleList = 7;
constexpr quint8 BoolList = 8;
constexpr quint8 TextList = 9;
constexpr quint8 List = 10;
constexpr quint8 Map = 11;
constexpr quint8 References = 12;
constexpr quint8 LocalDateTime = 16;
constexpr quint8 BigInt = 17;
constexpr quint8 DateTime = 18;
} // namespace TypeByte
