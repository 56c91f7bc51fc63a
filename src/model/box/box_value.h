/*
 * Holds one value in a variant whose active index is its kind. Apart from null, values come from
 * the static factories, each of which sets its alternative by index; assignment aside, nothing
 * alters a value afterwards. The getters answer for any kind, with an empty, zero or null result
 * when the value is of another, so a caller checks kind() first where that matters. Lists and maps
 * sit behind shared pointers, and records share theirs through BoxRecord, so copying a value does
 * not copy their contents.
 */
#pragma once

#include "model/box/box_key.h"
#include "model/box/box_record.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

// A value held by the box: null, a scalar, a text, bytes, typed lists, a
// list or map of values, a date-time or a typed record. Values are
// immutable and cheap to copy.
class BoxValue {
public:
    // The order is that of the alternatives of Data, since kind() casts the variant's index:
    // DateTime is 12 in both. These are not the type bytes of the encoding, where a date-time is
    // 18.
    enum class Kind {
        Null, Int, Double, Bool, Text, Bytes, IntList, DoubleList, BoolList, TextList,
        List, Map, DateTime, BigInt, References, Record
    };
    using List = QList<BoxValue>;
    using Map = QList<std::pair<BoxValue, BoxValue>>;
    struct BigInt {
        // Kept as text and not checked here; BoxWriter refuses more than 255 characters or any
        // beyond Latin-1.
        QString digits;
        bool operator==(const BigInt&) const = default;
    };
    // Keys of another box; read so that such a file still opens.
    struct References {
        QString boxName;
        QList<BoxKey> keys;
        bool operator==(const References&) const = default;
    };

private:
    using Data = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, QList<qint64>,
        QList<double>, QList<bool>, QStringList, std::shared_ptr<const List>, std::shared_ptr<const Map>,
        QDateTime, BigInt, References, BoxRecord>;

public:

    BoxValue() = default;

    static BoxValue integer(qint64 v) { return BoxValue(Data(std::in_place_index<1>, v)); }
    static BoxValue real(double v) { return BoxValue(Data(std::in_place_index<2>, v)); }
    static BoxValue boolean(bool v) { return BoxValue(Data(std::in_place_index<3>, v)); }
    static BoxValue text(QString v) { return BoxValue(Data(std::in_place_index<4>, std::move(v))); }
    static BoxValue bytes(QByteArray v) { return BoxValue(Data(std::in_place_index<5>, std::move(v))); }
    static BoxValue intList(QList<qint64> v) { return BoxValue(Data(std::in_place_index<6>, std::move(v))); }
    static BoxValue doubleList(QList<double> v) { return BoxValue(Data(std::in_place_index<7>, std::move(v))); }
    static BoxValue boolList(QList<bool> v) { return BoxValue(Data(std::in_place_index<8>, std::move(v))); }
    static BoxValue textList(QStringList v) { return BoxValue(Data(std::in_place_index<9>, std::move(v))); }
    // make_shared never gives null, which toList and toMap count on when they dereference the
    // pointer.
    static BoxValue list(List v) { return BoxValue(Data(std::in_place_index<10>, std::make_shared<const List>(std::move(v)))); }
    static BoxValue map(Map v) { return BoxValue(Data(std::in_place_index<11>, std::make_shared<const Map>(std::move(v)))); }
    static BoxValue dateTime(QDateTime v) { return BoxValue(Data(std::in_place_index<12>, std::move(v))); }
    static BoxValue bigInt(QString digits) { return BoxValue(Data(std::in_place_index<13>, BigInt{std::move(digits)})); }
    static BoxValue references(References v) { return BoxValue(Data(std::in_place_index<14>, std::move(v))); }
    static BoxValue record(BoxRecord v) { return BoxValue(Data(std::in_place_index<15>, std::move(v))); }

    template <typename T>
    static BoxValue of(T record) { return BoxValue::record(BoxRecord::of(std::move(record))); }

    // Wraps each record on its own; an empty list becomes a List value that asListOf accepts for
    // any T.
    template <typename T>
    static BoxValue listOf(const QList<T>& records)
    {
        List values;
        values.reserve(records.size());
        for (const T& r : records)
            values.append(of(r));
        return list(std::move(values));
    }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    qint64 toInt() const { return get<1>(); }
    double toDouble() const { return get<2>(); }
    bool toBool() const { return get<3>(); }
    QString toText() const { return get<4>(); }
    QByteArray toBytes() const { return get<5>(); }
    QList<qint64> toIntList() const { return get<6>(); }
    QList<double> toDoubleList() const { return get<7>(); }
    QList<bool> toBoolList() const { return get<8>(); }
    QStringList toTextList() const { return get<9>(); }
    // Refers into the shared list, so it holds only as long as some copy of this value does.
    const List& toList() const;
    const Map& toMap() const;
    QDateTime toDateTime() const { return get<12>(); }
    BigInt toBigInt() const { return get<13>(); }
    References toReferences() const { return get<14>(); }
    // Points into this value: no longer valid once it is destroyed or assigned to.
    const BoxRecord* toRecord() const { return std::get_if<15>(&m_data); }

    // The record as T, or nullptr when the value is not a T record.
    template <typename T>
    const T* as() const
    {
        const BoxRecord* r = toRecord();
        return r ? r->as<T>() : nullptr;
    }

    // The elements of a list of T records; nothing when the value is not a
    // list or holds anything else.
    template <typename T>
    std::optional<QList<T>> asListOf() const
    {
        if (kind() != Kind::List)
            return std::nullopt;
        QList<T> out;
        out.reserve(toList().size());
        for (const BoxValue& v : toList()) {
            const T* r = v.as<T>();
            // One foreign element rejects the whole list; an empty list passes and gives an empty
            // QList, not nullopt.
            if (!r)
                return std::nullopt;
            out.append(*r);
        }
        return out;
    }

    bool operator==(const BoxValue& other) const;

private:
    explicit BoxValue(Data data) : m_data(std::move(data)) {}

    // Returns a copy, or for another kind a default-built result: 0, false, an empty text, an
    // invalid QDateTime.
    template <std::size_t I>
    std::variant_alternative_t<I, Data> get() const
    {
        const auto* v = std::get_if<I>(&m_data);
        return v ? *v : std::variant_alternative_t<I, Data>{};
    }

    Data m_data;
};
