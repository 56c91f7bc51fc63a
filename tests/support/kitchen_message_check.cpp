/*
 * Checks a kitchen message strictly, down to key order, number spelling and the absence of blanks,
 * and returns the first fault as text. Reader parses the message into a tree of Nodes, and
 * checkObject() compares an object's keys and shapes. The walk goes from the message to its
 * products, modifiers and options, checking each object before its members are used. The test
 * order, recognised by its name, has its fixed values compared last.
 */
#include "support/kitchen_message_check.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <utility>

namespace {

// A JSON value as it was written: objects keep their keys' order, numbers
// their text.
struct Node {
    // Booleans and null keep their word in text, so later checks can compare "false" the way they
    // compare numbers and strings. Objects and arrays leave text empty.
    enum class Kind { object, array, string, number, boolean, null };
    Kind kind = Kind::null;
    QList<std::pair<QString, Node>> members;
    QList<Node> items;
    QString text; // a string's value, a number's or a literal's text
};

// Reads compact JSON only: any blank between tokens is a fault.
class Reader {
public:
    explicit Reader(QString text) : m_text(std::move(text)) {}

    // Reads one value that must fill the whole text; even a final line feed is a fault. After a
    // fault the tree is only partial, so fault() must be asked before the result is used.
    Node document()
    {
        Node node = value();
        if (m_fault.isEmpty() && m_at != m_text.size())
            fail(QStringLiteral("text after the message"));
        return node;
    }
    const QString& fault() const { return m_fault; }

private:
    // Keeps the first fault, because the enclosing objects and arrays may report faults of their
    // own while the calls return.
    void fail(const QString& why)
    {
        if (m_fault.isEmpty())
            m_fault = QStringLiteral("%1 at %2").arg(why).arg(m_at);
    }
    // The null character at the end equals none of the marks the callers look for, so they need no
    // separate test for the end.
    QChar peek() const { return m_at < m_text.size() ? m_text.at(m_at) : QChar(); }

    // Chooses by the first character. The object, array and string readers start on their opening
    // mark and step over it themselves.
    Node value()
    {
        const QChar c = peek();
        if (c == QLatin1Char('{'))
            return object();
        if (c == QLatin1Char('['))
            return array();
        if (c == QLatin1Char('"'))
            return {Node::Kind::string, {}, {}, string()};
        for (const char* literal : {"true", "false", "null"}) {
            const QString word = QString::fromLatin1(literal);
            // Only the word's length is compared: in "trueish" the rest is left over, and the
            // caller refuses it as a missing comma or bracket.
            if (m_text.mid(m_at, word.size()) == word) {
                m_at += word.size();
                return {word == QLatin1String("null") ? Node::Kind::null : Node::Kind::boolean, {}, {}, word};
            }
        }
        // Forms that JSON forbids match in part: 012 reads as 0 and leaves 12 for the caller to
        // refuse.
        static const QRegularExpression number(QStringLiteral("-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?"));
        // Anchored at m_at, because otherwise a number further on in the text would be taken.
        const QRegularExpressionMatch match =
            number.match(m_text, m_at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch() && match.capturedLength() > 0) {
            m_at += match.capturedLength();
            return {Node::Kind::number, {}, {}, match.captured()};
        }
        fail(QStringLiteral("no JSON value"));
        return {};
    }

    // Repeated keys stay as separate members, so checkObject() sees both and refuses the object.
    Node object()
    {
        Node node{Node::Kind::object, {}, {}, {}};
        ++m_at;
        // The empty object is handled first because the loop insists on a key. For the same reason
        // a comma before '}' is a fault.
        if (peek() == QLatin1Char('}')) {
            ++m_at;
            return node;
        }
        // A fault inside a nested value ends this loop too, so the reader does not go on past it.
        while (m_fault.isEmpty()) {
            if (peek() != QLatin1Char('"')) {
                fail(QStringLiteral("no key"));
                break;
            }
            const QString key = string();
            if (peek() != QLatin1Char(':')) {
                fail(QStringLiteral("no ':' after \"%1\"").arg(key));
                break;
            }
            ++m_at;
            node.members.append({key, value()});
            if (peek() == QLatin1Char(',')) {
                ++m_at;
                continue;
            }
            if (peek() == QLatin1Char('}')) {
                ++m_at;
                break;
            }
            fail(QStringLiteral("no ',' or '}'"));
        }
        return node;
    }

    // As with objects, the empty case comes first; after a comma value() must find another item,
    // so a trailing comma is a fault.
    Node array()
    {
        Node node{Node::Kind::array, {}, {}, {}};
        ++m_at;
        if (peek() == QLatin1Char(']')) {
            ++m_at;
            return node;
        }
        while (m_fault.isEmpty()) {
            node.items.append(value());
            if (peek() == QLatin1Char(',')) {
                ++m_at;
                continue;
            }
            if (peek() == QLatin1Char(']')) {
                ++m_at;
                break;
            }
            fail(QStringLiteral("no ',' or ']'"));
        }
        return node;
    }

    // Only '"', '\' and control characters are escaped, nothing else.
    QString string()
    {
        QString out;
        ++m_at;
        while (m_fault.isEmpty()) {
            if (m_at >= m_text.size()) {
                fail(QStringLiteral("unterminated string"));
                break;
            }
            // The character is passed before it is judged, so a control character is reported one
            // position after its own.
            const QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('"'))
                break;
            if (c.unicode() < 0x20) {
                fail(QStringLiteral("an unescaped control character"));
                break;
            }
            if (c != QLatin1Char('\\')) {
                out.append(c);
                continue;
            }
            // At the end of the text this is a null character, which fits no escape and ends as a
            // fault below.
            const QChar e = peek();
            ++m_at;
            // This list and the decoded one run in parallel: 'n' is at index 4, where the other
            // has the line feed. An escaped slash is not listed and is refused.
            static const QString simple = QStringLiteral("\"\\bfnrt");
            if (simple.contains(e)) {
                const QString decoded = QStringLiteral("\"\\\b\f\n\r\t");
                out.append(decoded.at(simple.indexOf(e)));
            } else if (e == QLatin1Char('u')) {
                bool ok = false;
                // Only codes below 0x20 pass: 001f gives that control character, while 0041 is
                // refused because "A" can be written as it is.
                const ushort code = m_text.mid(m_at, 4).toUShort(&ok, 16);
                m_at += 4;
                if (!ok || code >= 0x20) {
                    fail(QStringLiteral("a character escaped that needs no escape"));
                    break;
                }
                out.append(QChar(code));
            } else {
                fail(QStringLiteral("an escape that is not JSON"));
                break;
            }
        }
        return out;
    }

    QString m_text;
    qsizetype m_at = 0;
    QString m_fault;
};

// The two number shapes are told apart by spelling, not value: 12 is an integer and 12.0 a
// decimal.
enum class Shape { integer, decimal, string, boolean, array };

struct Key {
    const char* name;
    Shape shape;
};

bool fits(const Node& node, Shape shape)
{
    // Both patterns are narrower than what the reader accepts: 1e3 fits neither, and 1.5e3 counts
    // as a decimal.
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]+([eE][-+]?[0-9]+)?$"));
    switch (shape) {
    case Shape::integer: return node.kind == Node::Kind::number && integer.match(node.text).hasMatch();
    case Shape::decimal: return node.kind == Node::Kind::number && decimal.match(node.text).hasMatch();
    case Shape::string: return node.kind == Node::Kind::string;
    case Shape::boolean: return node.kind == Node::Kind::boolean;
    case Shape::array: return node.kind == Node::Kind::array;
    }
    return false;
}

// The object has exactly these keys in this order, each of its shape.
QString checkObject(const Node& node, const QList<Key>& keys, const QString& where)
{
    if (node.kind != Node::Kind::object)
        return where + QStringLiteral(": not an object");
    QStringList expected;
    QStringList found;
    for (const Key& key : keys)
        expected.append(QString::fromLatin1(key.name));
    for (const auto& [name, value] : node.members)
        found.append(name);
    // Comparing the lists catches missing, extra, repeated and reordered keys at once. It also
    // makes the loop below valid, since member i then belongs to key i.
    if (found != expected)
        return QStringLiteral("%1: keys %2, expected %3").arg(where, found.join(u','), expected.join(u','));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Node& value = node.members.at(i).second;
        if (!fits(value, keys.at(i).shape))
            return QStringLiteral("%1.%2: %3 is not of its form").arg(where, expected.at(i), value.text);
    }
    return {};
}

// Gives a reference into the tree, or to a shared empty node when the key is absent, so callers
// can read text or items without a test. The object must outlive the result.
const Node& member(const Node& object, const char* name)
{
    for (const auto& [key, value] : object.members) {
        if (key == QLatin1String(name))
            return value;
    }
    static const Node none;
    return none;
}

// The fixed values of the test order a device's form sends, member by
// member as written; empty when they all hold.
QString testOrderFault(const Node& root)
{
    // Text alone cannot tell the number 1 from the string "1"; the shapes checked before this call
    // settle that.
    const QList<std::pair<const char*, QString>> message = {
        {"id", QStringLiteral("1")}, {"comments", QString()}, {"employee", QStringLiteral("Propietario")}};
    for (const auto& [key, value] : message) {
        if (member(root, key).text != value)
            return QStringLiteral("test order: %1 is \"%2\", not \"%3\"").arg(QLatin1String(key), member(root, key).text, value);
    }
    const QList<Node>& products = member(root, "products").items;
    // Has to come before first() is used, which needs a list that is not empty.
    if (products.size() != 1)
        return QStringLiteral("test order: %1 products, not 1").arg(products.size());
    const QList<std::pair<const char*, QString>> product = {
        {"id", QStringLiteral("1")}, {"qty", QStringLiteral("1")}, {"name", QStringLiteral("Producto de prueba")},
        {"comments", QString()}, {"isCanceled", QStringLiteral("false")}};
    for (const auto& [key, value] : product) {
        if (member(products.first(), key).text != value)
            return QStringLiteral("test order: products[0].%1 is \"%2\", not \"%3\"")
                .arg(QLatin1String(key), member(products.first(), key).text, value);
    }
    if (!member(products.first(), "modifiers").items.isEmpty())
        return QStringLiteral("test order: products[0] has modifiers");
    return {};
}

} // namespace

QString kitchenMessageFault(const QByteArray& message)
{
    const QString text = QString::fromUtf8(message);
    // Invalid bytes decode to replacement characters, so encoding the text again gives different
    // bytes.
    if (text.toUtf8() != message)
        return QStringLiteral("not UTF-8");
    Reader reader(text);
    const Node root = reader.document();
    if (!reader.fault().isEmpty())
        return reader.fault();
    // The keys are listed in the order the message must write them.
    QString fault = checkObject(root,
                                {{"id", Shape::integer}, {"name", Shape::string}, {"comments", Shape::string},
                                 {"employee", Shape::string}, {"products", Shape::array},
                                 {"deliveryMethod", Shape::string}, {"orderedAt", Shape::string}},
                                QStringLiteral("message"));
    if (!fault.isEmpty())
        return fault;
    if (member(root, "deliveryMethod").text != QLatin1String("COMER AQUI"))
        return QStringLiteral("deliveryMethod is \"%1\", not \"COMER AQUI\"").arg(member(root, "deliveryMethod").text);
    // Only the form counts: month 99 passes, while milliseconds or a zone suffix do not.
    static const QRegularExpression time(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    if (!time.match(member(root, "orderedAt").text).hasMatch())
        return QStringLiteral("orderedAt \"%1\" is not of its form").arg(member(root, "orderedAt").text);
    // An empty list passes here; only the test order demands a product.
    const QList<Node>& products = member(root, "products").items;
    for (qsizetype p = 0; p < products.size(); ++p) {
        const QString where = QStringLiteral("products[%1]").arg(p);
        fault = checkObject(products.at(p),
                            {{"id", Shape::integer}, {"qty", Shape::integer}, {"name", Shape::string},
                             {"comments", Shape::string}, {"modifiers", Shape::array}, {"isPrepared", Shape::boolean},
                             {"isCanceled", Shape::boolean}},
                            where);
        if (!fault.isEmpty())
            return fault;
        // isCanceled may be either value here; only the test order fixes it.
        if (member(products.at(p), "isPrepared").text != QLatin1String("false"))
            return where + QStringLiteral(".isPrepared is not false");
        const QList<Node>& modifiers = member(products.at(p), "modifiers").items;
        for (qsizetype m = 0; m < modifiers.size(); ++m) {
            // The place grows with the depth, as in products[0].modifiers[1].options[2], so a
            // fault names the exact object.
            const QString at = QStringLiteral("%1.modifiers[%2]").arg(where).arg(m);
            fault = checkObject(modifiers.at(m),
                                {{"id", Shape::integer}, {"categoryId", Shape::integer}, {"name", Shape::string},
                                 {"options", Shape::array}},
                                at);
            if (!fault.isEmpty())
                return fault;
            const QList<Node>& options = member(modifiers.at(m), "options").items;
            for (qsizetype o = 0; o < options.size(); ++o) {
                // Price and cost need a fraction: 5.0 passes, 5 does not.
                fault = checkObject(options.at(o),
                                    {{"id", Shape::integer}, {"name", Shape::string}, {"price", Shape::decimal},
                                     {"cost", Shape::decimal}},
                                    QStringLiteral("%1.options[%2]").arg(at).arg(o));
                if (!fault.isEmpty())
                    return fault;
            }
        }
    }
    // Comes last because the fixed values are compared on objects whose keys and shapes already
    // hold.
    if (member(root, "name").text == QLatin1String("Orden de prueba"))
        return testOrderFault(root);
    return {};
}
