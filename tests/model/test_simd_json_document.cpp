/*
 * Checks the reading of JSON through simdjson in two ways. SimdJsonDocument::parse must refuse
 * certain long numbers and exponents wherever they stand, yet accept the same characters inside a
 * text. SimdJsonRootArray::parse must then agree with a reference: wholeData parses the same text
 * as a document and picks out the last "data" array, and written turns the other result into the
 * same minified form. The cases are repeated with texts above 1 MiB, and once more while another
 * document is alive on the thread.
 */
#include "model/json/simd_json_document.h"
#include "model/json/simd_json_root_array.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using Elements = std::vector<std::string>;

// The elements as simdjson writes them back, to compare two parses.
Elements written(const SimdJsonRootArray& array)
{
    Elements elements;
    for (const simdjson::dom::element element : array.elements())
        elements.push_back(simdjson::minify(element));
    return elements;
}

// "data" of the text parsed whole, the last one when given twice, as the
// readers take it; nothing when refused or not an array.
std::optional<Elements> wholeData(const QByteArray& text)
{
    // A null document means the text was refused, and a root that isn't an object ends the same
    // way: both give nullopt.
    const auto document = SimdJsonDocument::parse(text);
    simdjson::dom::object root;
    if (!document || document->rootElement().get_object().get(root) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<Elements> data;
    // Walks all fields because a lookup by key in simdjson stops at the first match, while here
    // the last one counts.
    for (const simdjson::dom::key_value_pair field : root) {
        if (field.key != "data")
            continue;
        simdjson::dom::array array;
        // Dropping the earlier find first makes a later "data" win even when it is no array:
        // {"data":[1,2],"data":5} ends as nothing, not as 1 and 2.
        data.reset();
        if (field.value.get_array().get(array) == simdjson::SUCCESS) {
            // Sets an empty list before filling it, so an empty array stays distinct from no array
            // at all.
            data.emplace();
            for (const simdjson::dom::element element : array)
                data->push_back(simdjson::minify(element));
        }
    }
    return data;
}

// A catalogue-like answer of about `size` bytes; `lay` lays out each
// element after its index.
QByteArray largeAnswer(qsizetype size, const std::function<QByteArray(int)>& lay, const QByteArray& after = {})
{
    QByteArray text = "{\"total\":1,\"data\":[";
    // The length is tested before an element is added, so the text ends up at least size bytes
    // long, whatever the length of one element.
    for (int i = 0; text.size() < size; ++i)
        text += (i > 0 ? "," : "") + lay(i);
    // What is passed as after lands behind the closing bracket, so it must bring its own leading
    // comma, as in ,"x":nul.
    return text + "]" + after + "}";
}

QByteArray article(int i)
{
    // The nested arrays and objects put commas and braces inside the element, so the elements
    // can't be told apart by looking for the next comma or brace.
    return QByteArray(R"({"id":)") + QByteArray::number(i + 1) + R"(,"name":"Artículo )" + QByteArray::number(i)
        + R"(","price":12.5,"variants":[{"id":1,"name":"Chico"},{"id":2,"name":"Grande"}],"tags":["a","b"]})";
}

} // namespace

class TestSimdJsonDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesNumbersReadOtherwiseWherever_data();
    void refusesNumbersReadOtherwiseWherever();
    // Qt Test finds a table by the slot's name followed by _data, so forwarding lets the large
    // variant run the same rows.
    void refusesNumbersReadOtherwiseInALargeText_data() { refusesNumbersReadOtherwiseWherever_data(); }
    void refusesNumbersReadOtherwiseInALargeText();

    // The array under the key is the last one the document holds, or nothing.
    void givesTheDocumentsDataOrNothing_data();
    void givesTheDocumentsDataOrNothing();
    void largeTextGivesTheDocumentsData_data();
    void largeTextGivesTheDocumentsData();
};

void TestSimdJsonDocument::refusesNumbersReadOtherwiseWherever_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("refused");

    // simdjson itself reads every one of these; only the look before it
    // refuses the numbers.
    QTest::newRow("twenty digits") << QByteArray("12345678901234567890") << true;
    // Nineteen digits are still accepted; this value is below the largest signed 64-bit integer,
    // 9223372036854775807, while the twenty digits above exceed it.
    QTest::newRow("nineteen digits") << QByteArray("1234567890123456789") << false;
    // Twenty digits in all, but in two runs of ten: the unbroken run counts, not the total.
    QTest::newRow("digits split by a point") << QByteArray("1234567890.1234567890") << false;
    // The number of digits in the exponent decides, with or without a sign: 1.5E100 and 2e-100 are
    // refused, 2e-10 is not.
    QTest::newRow("three-digit exponent") << QByteArray("1.5E100") << true;
    QTest::newRow("signed three-digit exponent") << QByteArray("2e-100") << true;
    QTest::newRow("two-digit exponent") << QByteArray("2e-10") << false;
    QTest::newRow("twenty digits in a text") << QByteArray("\"12345678901234567890\"") << false;
    QTest::newRow("exponent in a text") << QByteArray("\"1.5e+100\"") << false;
    // The escaped quote doesn't close the text, so 1e100 is still part of it and must not be
    // refused.
    QTest::newRow("after an escaped quote") << QByteArray(R"("a\"1e100")") << false;
    // Here the backslash itself is escaped, so the next quote does close the text and 1e100 is a
    // real number. The value holds two array elements.
    QTest::newRow("after an escaped backslash") << QByteArray(R"("a\\",1e100)") << true;
    // With its quotes the text takes 152 bytes, more than two blocks of 64, so being inside a text
    // must be remembered across whole blocks.
    QTest::newRow("after a long text") << "\"" + QByteArray(150, 'x') + "\",1e100" << true;
}

void TestSimdJsonDocument::refusesNumbersReadOtherwiseWherever()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);

    // Wherever it falls against the 64-byte blocks of the quick look.
    for (int blanks = 0; blanks <= 140; ++blanks) {
        // The part before the blanks takes 9 bytes, so the value starts anywhere from offset 9 to
        // 149. With 55 blanks it starts exactly at 64, and with 54 its first byte is the last of
        // the first block.
        const QByteArray text = "{\"data\":[" + QByteArray(blanks, ' ') + value + "]}";
        QVERIFY2((SimdJsonDocument::parse(text) == nullptr) == refused, text.constData());
    }
}

void TestSimdJsonDocument::refusesNumbersReadOtherwiseInALargeText()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);

    // Each piece is 7 bytes long, so the filler has 1400000 bytes, above the 1048576 demanded
    // below.
    QByteArray filler;
    for (int i = 0; i < 200000; ++i)
        filler += "\"text\",";
    // The value stands once at the start and once at the end, so looking at only one part of a
    // large text would miss it in one of the two.
    for (const QByteArray& text : {"{\"data\":[" + value + "," + filler + "0]}", "{\"data\":[" + filler + value + "]}"}) {
        QVERIFY(text.size() > (1 << 20));
        const auto document = SimdJsonDocument::parse(text);
        QCOMPARE(document == nullptr, refused);
        if (document)
            QVERIFY(document->root().isObject());
    }
}

void TestSimdJsonDocument::givesTheDocumentsDataOrNothing_data()
{
    // The rows carry no expected result: the test works it out with wholeData, so a new row needs
    // only a text.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("objects") << QByteArray(R"({"data":[{"id":1},{"id":2,"v":[{"a":1},{"a":2}]},{"id":3}]})");
    QTest::newRow("members around") << QByteArray(
        R"({"before":[1,2],"data":[{"a":"x,y"},{"b":"},{"},3],"after":{"c":[4,5]}})");
    QTest::newRow("laid out") << QByteArray("{\n  \"data\" : [\n    {\"a\" : 1} ,\n    [2, 3]\t,\r\n 4\n  ]\n}\n");
    QTest::newRow("quotes and backslashes") << QByteArray(
        R"({"data":["a\",\"b","c\\",{"d":"\\\"},{"},"e,"]})");
    QTest::newRow("escaped key") << QByteArray(R"({"d\u0061ta":[1,2,3]})");
    QTest::newRow("given twice, the last an array") << QByteArray(R"({"data":[1,2],"data":[3,4]})");
    QTest::newRow("given twice, the last no array") << QByteArray(R"({"data":[1,2],"data":5})");
    // The first "data" belongs to an inner object and must not be taken for the one at the root.
    QTest::newRow("given after in another object") << QByteArray(R"({"x":{"data":[1,2]},"data":[3,4]})");
    QTest::newRow("one element") << QByteArray(R"({"data":[{"a":[1,2]}],"b":[3,4]})");
    QTest::newRow("root an array") << QByteArray(R"([{"data":[1,2]},{"data":[3,4]}])");
    QTest::newRow("trailing comma") << QByteArray(R"({"data":[1,2,]})");
    QTest::newRow("leading comma") << QByteArray(R"({"data":[,1,2]})");
    QTest::newRow("double comma") << QByteArray(R"({"data":[1,,2]})");
    QTest::newRow("not JSON after") << QByteArray(R"({"data":[1,2],"x":tru})");
    // The byte 0xFF never occurs in valid UTF-8.
    QTest::newRow("not UTF-8 after") << QByteArray("{\"data\":[\"a\",\"b\xff\"]}");
    QTest::newRow("number read otherwise after") << QByteArray(R"({"data":[1,2,12345678901234567890]})");
    QTest::newRow("number read otherwise before") << QByteArray(R"({"data":[1e100,2,3]})");
    QTest::newRow("long number in a text") << QByteArray(R"({"data":["a","12345678901234567890"]})");
    QTest::newRow("text after the root") << QByteArray(R"({"data":[1,2]} 3)");
}

void TestSimdJsonDocument::givesTheDocumentsDataOrNothing()
{
    QFETCH(QByteArray, text);

    const std::optional<Elements> whole = wholeData(text);
    const auto parsed = SimdJsonRootArray::parse(text, "data");
    // Both ways must give an array or both nothing. Because this check returns on a mismatch, a
    // non-null parsed below also means that whole holds a value.
    QCOMPARE(parsed != nullptr, whole.has_value());
    if (parsed)
        QCOMPARE(written(*parsed), *whole);
}

void TestSimdJsonDocument::largeTextGivesTheDocumentsData_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");

    constexpr qsizetype kSize = 3 << 19; // 1.5 MiB
    QTest::newRow("articles") << largeAnswer(kSize, article) << false;
    // Puts blanks and line breaks around the commas, so elements don't follow one another
    // directly.
    QTest::newRow("laid out") << largeAnswer(kSize, [](int i) { return "\n    " + article(i).replace(",", " ,\n ") + " "; })
                              << false;
    // Texts that look like the answer's own commas and braces.
    QTest::newRow("braces in texts") << largeAnswer(kSize, [](int i) {
        return R"({"id":)" + QByteArray::number(i) + R"(,"note":"},{\"id\":[{,\\","x":[{"y":"]},{"}]})";
    }) << false;
    // The repeated part is 2 bytes taken kSize / 2 times, so a single element fills nearly the
    // whole text and its middle falls inside that element.
    QTest::newRow("one element over the middle")
        << "{\"data\":[{\"t\":[" + QByteArray("1,").repeated(kSize / 2) + "2]},3]}" << false;
    // The second array is the last, so the result must be the single element 1 and the large array
    // before it must be dropped.
    QTest::newRow("another data after") << largeAnswer(kSize, article, R"(,"data":[1])") << false;
    QTest::newRow("number read otherwise at the end")
        << largeAnswer(kSize, article, R"(,"x":12345678901234567890)") << true;
    QTest::newRow("not JSON at the end") << largeAnswer(kSize, article, R"(,"x":nul)") << true;
    // mid(1) drops the opening brace of the answer, and the new start puts a comma right behind
    // its own brace, which is not JSON.
    QTest::newRow("not JSON at the start") << "{,\"x\":1," + largeAnswer(kSize, article).mid(1) << true;
}

void TestSimdJsonDocument::largeTextGivesTheDocumentsData()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);

    QVERIFY(text.size() > (1 << 20));
    const std::optional<Elements> whole = wholeData(text);
    // Tests the row itself first: if the reference disagreed with refused, comparing the two
    // parses would prove little.
    QCOMPARE(!whole.has_value(), refused);
    {
        // The inner block destroys this result before the second round, so that round has only the
        // other document alive beside it.
        const auto parsed = SimdJsonRootArray::parse(text, "data");
        QCOMPARE(parsed == nullptr, refused);
        if (parsed)
            QCOMPARE(written(*parsed), *whole);
    }
    // With another document alive on the thread, on a parser of its own.
    const auto other = SimdJsonDocument::parse(R"({"data":[1]})");
    QVERIFY(other);
    const auto parsed = SimdJsonRootArray::parse(text, "data");
    QCOMPARE(parsed == nullptr, refused);
    if (parsed)
        QCOMPARE(written(*parsed), *whole);
}

QTEST_GUILESS_MAIN(TestSimdJsonDocument)
#include "test_simd_json_document.moc"
