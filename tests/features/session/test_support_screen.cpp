/*
 * Checks the support screen from link building through to the platform call. One table of contact
 * rows feeds two tests: the first calls contactLink directly, the second clicks the matching tile
 * on a real page and reads what the recording launcher received. The remaining tests cover the
 * contact that opens nothing, the content width, the shipped contact data and the launcher built
 * on QDesktopServices.
 */
#include "features/session/support/domain/contact_link.h"
#include "features/session/support/presentation/contact_tile.h"
#include "features/session/support/presentation/support_page.h"
#include "platform/url/desktop_url_launcher.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>

namespace {

// Records what the page hands to the platform.
class RecordingLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return false; // nothing takes the link; the page must not care
    }
    QList<QUrl> launched;
};

// Receives the links that QDesktopServices routes to it.
class LinkSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Has to be a slot, because QDesktopServices calls it by the name "open".
    void open(const QUrl& url) { opened.append(url); }
};

SupportInfo testInfo(QList<SupportContact> contacts)
{
    SupportInfo info = SupportInfo::shipped();
    // Replaces contacts and hosts, so the expected links below do not depend on the shipped
    // values.
    info.contacts = std::move(contacts);
    info.facebookHost = QStringLiteral("fb.example");
    info.instagramHost = QStringLiteral("ig.example");
    return info;
}

} // namespace

// Lets the enum travel through a QVariant, which addColumn and QFETCH need. It stands at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(ContactType)

class TestSupportScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void links_data();
    void links();
    void tapOpensLink_data();
    void tapOpensLink();
    void twitterOnlyLogs();
    void contentWidth_data();
    void contentWidth();
    void shippedContacts();
    void desktopLauncherUsesDesktopServices();
};

// Contact type, value and the link it opens (empty: none).
static void linkTable(bool withTwitter)
{
    QTest::addColumn<ContactType>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("link");
    QTest::newRow("email") << ContactType::email << "ayuda@tpv.mx" << "mailto:ayuda@tpv.mx";
    // Dashes are for reading only: "12-34-56" becomes 123456 in the link.
    QTest::newRow("phone") << ContactType::phone << "12-34-56" << "tel:123456";
    QTest::newRow("whatsapp") << ContactType::whatsapp << "12-34-56" << "whatsapp://send?phone=123456";
    // The leading @ is dropped, so "@name" ends up as the path /name.
    QTest::newRow("instagram") << ContactType::instagram << "@name" << "https://ig.example/name";
    QTest::newRow("facebook") << ContactType::facebook << "pagina"
                              << "fb://facewebmodal/f?href=https://fb.example/pagina";
    QTest::newRow("website") << ContactType::website << "https://tpv.mx/ayuda" << "https://tpv.mx/ayuda";
    // The tap test leaves this row out, since it expects exactly one launch for each row.
    if (withTwitter)
        QTest::newRow("twitter") << ContactType::twitter << "@tpv" << "";
}

void TestSupportScreen::links_data()
{
    linkTable(true);
}

void TestSupportScreen::links()
{
    QFETCH(ContactType, type);
    QFETCH(QString, value);
    QFETCH(QString, link);
    // The contact list can be empty here; the type and value are passed in directly.
    const std::optional<QUrl> url = contactLink(type, value, testInfo({}));
    if (link.isEmpty()) {
        QVERIFY(!url);
    } else {
        QVERIFY(url);
        QCOMPARE(url->toString(), link);
    }
}

void TestSupportScreen::tapOpensLink_data()
{
    linkTable(false);
}

void TestSupportScreen::tapOpensLink()
{
    QFETCH(ContactType, type);
    QFETCH(QString, value);
    QFETCH(QString, link);
    auto launcher = std::make_shared<RecordingLauncher>();
    // Puts a second tile of another type on the page: website beside email, email beside the rest.
    // A click must launch the clicked tile's link alone.
    const ContactType other = type == ContactType::email ? ContactType::website : ContactType::email;
    SupportPage page(testInfo({{other, QStringLiteral("otro")}, {type, value}}), launcher);
    page.resize(800, 900);
    page.show();
    auto* tile = page.findChild<ContactTile*>(QStringLiteral("contactTile_") + enumName(type));
    QVERIFY(tile);
    QCOMPARE(tile->text(), value);
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(launcher->launched.size(), 1);
    QCOMPARE(launcher->launched.first().toString(), link);
}

void TestSupportScreen::twitterOnlyLogs()
{
    auto launcher = std::make_shared<RecordingLauncher>();
    SupportPage page(testInfo({{ContactType::twitter, QStringLiteral("@tpv")}}), launcher);
    page.show();
    auto* tile = page.findChild<ContactTile*>(QStringLiteral("contactTile_twitter"));
    QVERIFY(tile);
    QVERIFY(!ContactTile::iconPath(ContactType::twitter).isEmpty());
    // Must be set before the click. The test also fails if this message never arrives.
    QTest::ignoreMessage(QtInfoMsg, "Nothing to do");
    QTest::mouseClick(tile, Qt::LeftButton);
    QVERIFY(launcher->launched.isEmpty());
}

void TestSupportScreen::contentWidth_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("content");
    QTest::newRow("expanded") << 800 << 480;
    // The content still fills the window at 730, while at 800 it is held to 480.
    QTest::newRow("medium edge") << 730 << 730;
    QTest::newRow("medium") << 700 << 700;
}

void TestSupportScreen::contentWidth()
{
    QFETCH(int, window);
    QFETCH(int, content);
    SupportPage page(SupportInfo::shipped(), std::make_shared<RecordingLauncher>());
    page.resize(window, 900);
    page.show();
    QTRY_COMPARE(page.content()->width(), content);
}

void TestSupportScreen::shippedContacts()
{
    const SupportInfo info = SupportInfo::shipped();
    QCOMPARE(info.contacts.size(), 2);
    QCOMPARE(info.contacts.at(0).type, ContactType::email);
    QCOMPARE(info.contacts.at(1).type, ContactType::phone);
    // The stored number keeps its dashes; contactLink removes them for the link.
    QVERIFY(info.contacts.at(1).value.contains(u'-'));
    SupportPage page(info, std::make_shared<RecordingLauncher>());
    auto* address = page.findChild<QLabel*>(QStringLiteral("supportAddress"));
    QVERIFY(address);
    QVERIFY(address->text().contains(QStringLiteral("Dirección: ")));
    // Every icon of a contact type is a compiled-in picture.
    for (ContactType type : enumValues<ContactType>())
        QVERIFY2(QFile::exists(ContactTile::iconPath(type)), qPrintable(ContactTile::iconPath(type)));
}

void TestSupportScreen::desktopLauncherUsesDesktopServices()
{
    LinkSink sink;
    // Routes the scheme to the sink, so no dialler is started.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &sink, "open");
    DesktopUrlLauncher launcher;
    QVERIFY(launcher.launch(QUrl(QStringLiteral("tel:123456"))));
    // The handler table is shared by the whole process, so the entry goes before a compare that
    // may return early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    QCOMPARE(sink.opened, QList<QUrl>{QUrl(QStringLiteral("tel:123456"))});
}

QTEST_MAIN(TestSupportScreen)
#include "test_support_screen.moc"
