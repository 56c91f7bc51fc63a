/*
 * Pins the text, order and codes attached to the enumerations. Two templates walk all the values
 * of an enumeration and collect their names or labels, so comparing whole lists catches a value
 * that was added, removed, renamed or moved. Lookups by name and by position return an optional,
 * and the tests cover both hits and misses. Changing an enumeration therefore usually means
 * changing the expected lists here too.
 */
#include "model/enums/cash_flow_type.h"
#include "model/enums/input_errors.h"
#include "model/enums/pop_up_menu_option.h"
#include "model/enums/printer_interface.h"
#include "model/enums/printer_paper_size.h"
#include "model/enums/screen_enums.h"
#include "model/enums/status_enums.h"
#include "model/enums/tab_option.h"
#include "model/enums/ticket_enums.h"
#include "model/enums/tickets_table_order.h"
#include "model/enums/ui_date_formats.h"

#include <QtTest>

namespace {

// Follows the order of enumValues, so a comparison with the result checks the order as well as the
// spelling.
template <NamedEnum E>
QStringList namesOf()
{
    QStringList names;
    for (const E value : enumValues<E>())
        names.append(enumName(value));
    return names;
}

// The label function is picked by overload for the type E, so this compiles only for enumerations
// that have one; namesOf needs no such overload.
template <NamedEnum E>
QStringList labelsOf()
{
    QStringList labels;
    for (const E value : enumValues<E>())
        labels.append(label(value));
    return labels;
}

} // namespace

class TestEnumerations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsTypeAndValue()
    {
        QCOMPARE(enumText(TicketStatus::OPEN), QStringLiteral("TicketStatus.OPEN"));
        QCOMPARE(enumText(CashFlowType::deposit), QStringLiteral("CashFlowType.deposit"));
        QCOMPARE(enumText(PopUpMenuOption::synchronize), QStringLiteral("PopUpMenuOption.synchronize"));
        // The text repeats the enumerator letter for letter, so renaming the enumerator changes
        // what is printed.
        QCOMPARE(enumText(PhoneNumberError::lenght), QStringLiteral("PhoneNumberError.lenght"));
        // The enumerator ends in an underscore because delete is a C++ keyword; the printed name
        // drops it, and lookup by name expects "delete" too.
        QCOMPARE(enumText(TabOption::delete_), QStringLiteral("TabOption.delete"));
        QCOMPARE(enumName(RolePermission::splitMergeTicketsItems), QStringLiteral("splitMergeTicketsItems"));
    }

    void looksUpExactNamesOnly()
    {
        QCOMPARE(enumByName<TicketStatus>("OPEN"), std::optional<TicketStatus>(TicketStatus::OPEN));
        // The dereference relies on the line above, since a failed QCOMPARE leaves the function
        // before it is reached.
        QCOMPARE(enumPosition(*enumByName<TicketStatus>("OPEN")), 0);
        // Matching is case-sensitive, and neither a near miss nor an empty text falls back to a
        // default value.
        QCOMPARE(enumByName<TicketStatus>("open"), std::nullopt);
        QCOMPARE(enumByName<TicketStatus>(""), std::nullopt);
        QCOMPARE(enumByName<TabOption>("delete"), std::optional<TabOption>(TabOption::delete_));
        QCOMPARE(enumByName<PinCodeScreenType>("permission"),
                 std::optional<PinCodeScreenType>(PinCodeScreenType::permission));
    }

    void findsValuesByPosition()
    {
        QCOMPARE(enumAt<ContactType>(6), std::optional<ContactType>(ContactType::phone));
        // Positions count from 0 and phone at 6 is the last of them, so 7 and -1 lie just outside
        // and give nothing.
        QCOMPARE(enumAt<ContactType>(7), std::nullopt);
        QCOMPARE(enumAt<ContactType>(-1), std::nullopt);
        QCOMPARE(enumAt<TicketStatus>(2), std::optional<TicketStatus>(TicketStatus::INPROGRESS));
    }

    void keepsDeclaredOrder()
    {
        QCOMPARE(namesOf<BlocDataStatus>(), (QStringList{"initial", "loading", "success", "failure", "loadingNext"}));
        QCOMPARE(namesOf<SendFormStatus>(),
                 (QStringList{"invalid", "validating", "validate", "submitting", "success", "failure"}));
        QCOMPARE(namesOf<RolePermission>(),
                 (QStringList{"acceptPayments", "manageOpenTickets", "deleteOpenTicketItems", "openDrawerWithoutSale",
                              "viewAllReceipts", "reprintReceipts", "viewCashClosing", "splitMergeTicketsItems",
                              "modifySettings"}));
        // Agrees with findsValuesByPosition, where position 6 gives phone; inserting a value
        // before it would break both.
        QCOMPARE(namesOf<ContactType>().indexOf("phone"), 6);
        QCOMPARE(namesOf<TicketType>(), (QStringList{"sale", "receipt", "bill", "subBill"}));
    }

    void labels()
    {
        // The labels come in declared order and not by width, so 72mm follows 80mm.
        QCOMPARE(labelsOf<PrinterPaperSize>(), (QStringList{"58mm", "80mm", "72mm"}));
        QCOMPARE(labelsOf<PrinterInterface>(), (QStringList{"Ethernet", "USB"}));
        QCOMPARE(labelsOf<CashFlowType>(), (QStringList{"Ninguno", "Depósito", "Pagos/Salidas"}));
        QCOMPARE(labelsOf<TicketsTableOrder>(), (QStringList{"Nombre", "Empleado", "Cantidad", "Tiempo"}));
        QCOMPARE(labelsOf<TabOption>(),
                 (QStringList{"Mover a la izquierda", "Mover a la derecha", "Editar", "Eliminar"}));
        QCOMPARE(labelsOf<PopUpMenuOption>(),
                 (QStringList{"Sincronizar", "Despejar el ticket", "Anular ticket", "Imprimir cuenta",
                              "Reimprimir pedido", "Asignar ticket", "Editar ticket", "Añadir cliente",
                              "Mover ticket", "Dividir ticket", "Abrir cajón de efectivo"}));
    }

    void paperSizes()
    {
        QCOMPARE(widthMm(PrinterPaperSize::mm72), 72);
        // The paper code is not derived from the width: 72 mm lies between the other two sizes yet
        // has code 3, while 58 mm has code 1.
        QCOMPARE(paperCode(PrinterPaperSize::mm72), 3);
        QCOMPARE(paperCode(PrinterPaperSize::mm58), 1);
        QCOMPARE(widthMm(PrinterPaperSize::mm80), 80);
    }

    // Each glyph is compared as a pair of font and code point, so a right code in another font
    // would fail.
    void icons()
    {
        // Glyphs of the one icon font the terminal ships.
        QCOMPARE(icon(PopUpMenuOption::cancelTicket), (IconGlyph{IconFont::materialIcons, 0xE872}));
        QCOMPARE(icon(PopUpMenuOption::reprintOrder), (IconGlyph{IconFont::materialIcons, 0xE042}));
        QCOMPARE(icon(PopUpMenuOption::openCashDrawer), (IconGlyph{IconFont::materialIcons, 0xF17E}));
        QCOMPARE(icon(TabOption::edit), (IconGlyph{IconFont::materialIcons, 0xE3C9}));
    }

    // Only the pattern texts are compared; no date is formatted. EEEE is not how Qt writes a
    // weekday name (it uses dddd), so these patterns cannot go to QDateTime::toString unchanged.
    void datePatterns()
    {
        QCOMPARE(pattern(UiDateFormats::dateTimeFormat), QStringLiteral("dd/MM/yyyy hh:mm a"));
        QCOMPARE(pattern(UiDateFormats::headerDateFormat), QStringLiteral("EEEE, dd MMMM yyyy"));
    }
};

QTEST_GUILESS_MAIN(TestEnumerations)
#include "test_enumerations.moc"
