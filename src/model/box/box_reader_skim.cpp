/*
 * Steps over one encoded value, building nothing from it. The type byte decides: plain values have
 * a fixed or stated length to pass over, the rest goes to skimNested, which calls skimValue again
 * for list elements and map entries and leaves records to their adapter. Both advance the same
 * read position and depth, so the nesting limit holds here too.
 */
#include "model/box/box_reader.h"

#include "model/box/box_adapter.h"
#include "model/box/box_type_bytes.h"

// Follows exactly the bytes readOfType reads, in the same order, so that it
// stops short wherever reading would, and ends where reading ends.
void BoxReader::skimValue()
{
    const quint8 type = readTypeByte();
    switch (type) {
    case TypeByte::Null:
        return;
    case TypeByte::Int:
    case TypeByte::Double:
    case TypeByte::LocalDateTime:
        passOver(8);
        return;
    case TypeByte::Bool:
        passOver(1);
        return;
    case TypeByte::DateTime:
        // Eight bytes of milliseconds and the UTC flag, which a LocalDateTime does not have.
        passOver(9);
        return;
    case TypeByte::Text:
        passOver(readUint32());
        return;
    case TypeByte::Bytes:
        passOver(readCount(1));
        return;
    case TypeByte::BigInt:
        passOver(readByte());
        return;
    default:
        skimNested(type);
    }
}

void BoxReader::skimNested(quint8 type)
{
    const Nested nested(*this);
    switch (type) {
    case TypeByte::IntList:
    case TypeByte::DoubleList:
        // Widened before multiplying: 536870912 * 8 is 2^32, which would wrap to 0 in 32 bits.
        passOver(qsizetype(readCount(8)) * 8);
        return;
    case TypeByte::BoolList:
        passOver(readCount(1));
        return;
    case TypeByte::TextList:
        for (quint32 n = readCount(4), i = 0; i < n; ++i)
            passOver(readUint32());
        return;
    case TypeByte::List:
        for (quint32 n = readCount(1), i = 0; i < n; ++i)
            skimValue();
        return;
    case TypeByte::Map:
        for (quint32 n = readCount(2), i = 0; i < n; ++i) {
            skimValue();
            skimValue();
        }
        return;
    case TypeByte::References: {
        const quint32 n = readUint32();
        passOver(readByte());
        // The name comes between the count and the keys, so the count is checked only now. A key
        // takes at least 2 bytes: its type and the length of an empty text.
        if (qsizetype(n) * 2 > remaining())
            notEnoughBytes();
        for (quint32 i = 0; i < n; ++i) {
            const quint8 keyType = readByte();
            if (keyType == 0)
                passOver(4);
            else if (keyType == 1)
                passOver(readByte());
            else
                unsupportedKeyType();
        }
        return;
    }
    default:
        recordAdapter(type)->skip(*this);
    }
}
