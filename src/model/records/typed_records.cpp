/*
 * Builds the adapters that tie stored records to entities and enumerations, and puts them into an
 * adapter table. Small helpers describe the fields, one function turns those descriptions into a
 * map from type id to adapter, and registration walks a separate list of ids to hand the adapters
 * over in a fixed sequence. A shared table, filled the same way on first use, serves the encoding
 * of single values. The map and the id list are kept by hand, so a new record needs an entry in
 * both.
 */
#include "model/records/typed_records.h"

#include "model/box/box_adapters.h"
#include "model/box/box_writer.h"
#include "model/records/entity_record_adapter.h"
#include "model/records/enum_record_adapter.h"

#include <map>

namespace {

using Rule = RecordField::Rule;
using AdapterPtr = std::shared_ptr<const BoxAdapter>;

// The null nested type suits plain values and enumerations, which are matched by the member's C++
// type. For a member that is an entity or a list of entities, the conversion in RecordValues
// throws std::logic_error without a nested type.
RecordField field(int index, const char* name, Rule rule = Rule::Plain) { return {index, name, nullptr, rule}; }

// R fixes which record type a nested entity is stored as. Reading compares that type exactly, so
// swapping CategoryRefModel for CategoryModel would make values already stored count as another
// kind, although both hold a Category.
template <class R>
RecordField nested(int index, const char* name, Rule rule = Rule::Plain)
{
    return {index, name, nestedAs<R>(), rule};
}

// No id is passed because R carries its own as StoredRecord::typeId.
template <class R>
AdapterPtr record(const char* name, QList<RecordField> fields)
{
    return std::make_shared<EntityRecordAdapter<R>>(RecordSchema{QString::fromLatin1(name), std::move(fields)});
}

// An enumeration has no StoredRecord to carry an id, so the caller gives it, and it must not clash
// with the id of a record.
template <class E>
AdapterPtr enumeration(int typeId)
{
    return std::make_shared<EnumRecordAdapter<E>>(typeId);
}

// Appends nine flags at consecutive indexes from first: 8 to 16 for EmployeeModel, 3 to 11 for
// RoleModel. The order of the names therefore decides the stored indexes of both records, and
// inserting a name anywhere but at the end shifts those after it.
QList<RecordField> withPermissions(QList<RecordField> fields, int first)
{
    const char* names[] = {"acceptPayments", "manageOpenTickets", "deleteOpenTicketItems", "openDrawerWithoutSale",
        "viewAllReceipts", "reprintReceipts", "viewCashClosing", "splitMergeTicketsItems", "modifySettings"};
    for (const char* name : names)
        fields.append(field(first++, name));
    return fields;
}

// Shared by ShiftEmployeeModel and EmployeeModel. The latter continues at index 7, so a field
// added here would collide with its rolName.
QList<RecordField> shiftEmployeeFields()
{
    return {field(0, "id"), field(1, "name"), field(2, "email"), field(3, "phone"), field(4, "roleId"),
        field(5, "pin"), nested<EmployeeAccessModel>(6, "accesses")};
}

QList<RecordField> categoryFields() { return {field(0, "id"), field(1, "name"), field(2, "color")}; }

QList<RecordField> printingGroupFields()
{
    return {field(0, "id"), field(1, "name"), nested<CategoryRefModel>(2, "categories")};
}

// Both cash flow records have the same indexes and names; only the rule for createdAt differs,
// Plain inside a shift and Required for CashFlowModel.
QList<RecordField> cashFlowFields(Rule createdAt)
{
    return {field(0, "id"), field(1, "shiftId"), field(2, "amount"), field(3, "type"), field(4, "comments"),
        field(5, "createdAt", createdAt), field(6, "disabled")};
}

// Nested records are named by type alone, so an entry may refer to one added further down, as
// AppPrefsModel does with RestaurantModel. The sequence of entries here has no effect on
// registration.
std::map<int, AdapterPtr> allAdapters()
{
    std::map<int, AdapterPtr> all;
    // emplace takes the pointer by reference, so the id is read before the pointer is moved from.
    // It also keeps the first entry for a key: were CashFlowType given 19, ShiftCashFlowModel
    // would already hold that id, the enumeration would be dropped silently, and looking up 20
    // during registration would throw.
    auto add = [&all](AdapterPtr adapter) { all.emplace(adapter->typeId(), std::move(adapter)); };

    add(record<AppPrefsModel>("AppPrefsModel",
        {nested<RestaurantModel>(0, "restaurant"), nested<TpvModel>(1, "tpv")}));
    add(record<RestaurantModel>("RestaurantModel",
        {field(0, "id"), field(1, "name"), field(2, "phone"), field(3, "address"), field(4, "city"),
            field(5, "postalCode"), field(6, "state"), field(7, "description"), field(8, "image"),
            field(9, "imageBlack"), field(10, "headerText"), field(11, "footerText"), field(12, "showCustomerInfo"),
            field(13, "showComments"), field(14, "suggestedTip")}));
    add(record<TpvModel>("TpvModel",
        {field(0, "id"), field(1, "name"), field(2, "restaurantId"), field(3, "active"), field(4, "currentShiftId")}));
    // The token keeps index 3 in the schema, while its rule keeps the real value out of the stored
    // bytes.
    add(record<SessionUserModel>("SessionUserModel",
        {field(0, "id"), field(1, "email"), field(2, "name"), field(3, "token", Rule::WrittenBlank)}));
    add(record<PaymentModel>("PaymentModel",
        {field(0, "id"), field(1, "ticketId"), field(2, "amount"), field(3, "cashReceived"), field(4, "paymentMethod"),
            field(5, "isPaid"), field(6, "isAmountEdited")}));
    add(record<PaymentMethodModel>("PaymentMethodModel", {field(0, "id"), field(1, "name")}));
    add(record<PrinterConnectionDataModel>("PrinterConnectionDataModel",
        {field(0, "name"), field(1, "os"), field(2, "address")}));
    add(record<KitchenDeviceModel>("KitchenDeviceModel",
        {field(0, "id"), field(1, "name"), field(2, "idDevice"), field(3, "tpvId"),
            nested<PrintingGroupRefModel>(4, "printingGroups")}));
    add(record<PrintingGroupRefModel>("PrintingGroupRefModel", printingGroupFields()));
    add(record<PrinterModel>("PrinterModel",
        {field(0, "id"), field(1, "name"), field(2, "connectionType"), field(3, "paperWidth"),
            field(4, "paperCutMode"), field(5, "drawerAction"),
            nested<PrinterConnectionDataModel>(6, "connectionData"), field(7, "canPrintReceipts"),
            field(8, "canPrintOrders"), field(9, "canPrintGraphics"), field(10, "canPrintReceiptsAutomatic"),
            nested<PrintingGroupRefModel>(11, "printingGroups")}));
    add(record<PrintingGroupModel>("PrintingGroupModel", printingGroupFields()));
    add(record<AppSettingsModel>("AppSettingsModel", {field(0, "lightTheme")}));
    add(enumeration<PrinterInterface>(13));
    add(enumeration<PrinterPaperSize>(14));
    add(record<EmployeeAccessModel>("EmployeeAccessModel", {field(0, "restaurantId"), field(1, "allowed")}));
    // The category is stored as CategoryRefModel (21), not as CategoryModel (22), which catalog
    // page cells use for their own category.
    add(record<ArticleModel>("ArticleModel",
        {field(0, "id"), field(1, "name"), field(2, "description"), field(3, "reference"), field(4, "barcode"),
            field(5, "price"), field(6, "basePrice"), field(7, "cost"), field(8, "quantity"), field(9, "color"),
            field(10, "hasVariant"), field(11, "hasModifiers"), field(12, "saleFor"),
            nested<CategoryRefModel>(13, "category"), nested<VariantModel>(14, "variants"),
            nested<ModifierModel>(15, "articleModifiers"), field(16, "hasVariablePrice"),
            field(17, "quantityToDispatch")}));
    add(record<ModifierModel>("ModifierModel",
        {field(0, "id"), field(1, "categoryId"), field(2, "name"), nested<ModifierOptionModel>(3, "options")}));
    add(record<VariantModel>("VariantModel",
        {field(0, "id"), field(1, "name"), field(2, "price"), field(3, "cost"), field(4, "reference"),
            field(5, "barCode"), field(6, "quantity"), field(7, "hasVariablePrice")}));
    add(record<ShiftCashFlowModel>("ShiftCashFlowModel", cashFlowFields(Rule::Plain)));
    add(enumeration<CashFlowType>(20));
    add(record<CategoryRefModel>("CategoryRefModel", categoryFields()));
    add(record<CategoryModel>("CategoryModel", categoryFields()));
    add(record<CustomerModel>("CustomerModel",
        {field(0, "id"), field(1, "name"), field(2, "code"), field(3, "phone"), field(4, "email"),
            field(5, "address"), field(6, "postalCode"), field(7, "city"), field(8, "state"), field(9, "comments")}));
    add(record<DeliveryMethodModel>("DeliveryMethodModel", {field(0, "id"), field(1, "name"), field(2, "isDefault")}));
    add(record<ShiftEmployeeModel>("ShiftEmployeeModel", shiftEmployeeFields()));
    {
        QList<RecordField> employee = shiftEmployeeFields();
        // The index passed on must follow rolName directly: 7 here, then the flags from 8.
        employee.append(field(7, "rolName"));
        add(record<EmployeeModel>("EmployeeModel", withPermissions(employee, 8)));
    }
    add(record<ModifierOptionModel>("ModifierOptionModel",
        {field(0, "id"), field(1, "name"), field(2, "price"), field(3, "cost")}));
    add(record<TicketItemModifierOptionModel>("TicketItemModifierOptionModel",
        {field(0, "name"), field(1, "price"), field(2, "cost")}));
    add(record<TicketItemModel>("TicketItemModel",
        {field(0, "id"), field(1, "ticketId"), nested<TicketItemModifierModel>(2, "modifiers"), field(3, "name"),
            field(4, "description"), field(5, "price"), field(6, "cost"), field(7, "quantity"), field(8, "weight"),
            field(9, "saleFor"), field(10, "categoryId"), field(11, "comments"), field(12, "basePrice"),
            field(13, "quantityToDispatch")}));
    add(record<TicketItemModifierModel>("TicketItemModifierModel",
        {field(0, "id"), field(1, "modifierId"), field(2, "name"),
            nested<TicketItemModifierOptionModel>(3, "options")}));
    // Both employees, the one of the shift and the one who closed it, use the short employee
    // record without rolName and flags.
    add(record<ShiftModel>("ShiftModel",
        {field(0, "id"), nested<ShiftEmployeeModel>(1, "employee"), field(2, "tpvId"), field(3, "restaurantId"),
            field(4, "startTime"), field(5, "endTime"), field(6, "startAmount"), field(7, "endAmount"),
            field(8, "cashAmount"), field(9, "cardAmount"), field(10, "status"), field(11, "createdAt"),
            nested<ShiftEmployeeModel>(12, "employeeClosed"), nested<ShiftCashFlowModel>(13, "cashFlows"),
            field(14, "folio"), nested<ShiftClosingAmountModel>(15, "amounts"),
            nested<ShiftPaymentTotalModel>(16, "payments", Rule::NullGivesDefault)}));
    add(record<EmployeeRefModel>("EmployeeRefModel", {field(0, "id"), field(1, "name")}));
    add(record<TicketModel>("TicketModel",
        {field(0, "id"), field(1, "folio"), field(2, "name"), field(3, "deliveryMethod"), field(4, "paymentMethod"),
            field(5, "comments"), field(6, "orderType"), field(7, "status"), nested<EmployeeRefModel>(8, "employee"),
            field(9, "closedAt"), nested<CustomerModel>(10, "customer"), nested<TicketItemModel>(11, "items"),
            field(12, "createdAt"), field(13, "updatedAt"), field(14, "folio3", Rule::NullGivesDefault)}));
    add(enumeration<TicketStatus>(35));
    add(record<RoleModel>("RoleModel",
        withPermissions({field(0, "id"), field(1, "userId"), field(2, "name")}, 3)));
    add(record<CashFlowModel>("CashFlowModel", cashFlowFields(Rule::Required)));
    add(record<CatalogPageModel>("CatalogPageModel",
        {field(0, "id"), field(1, "name"), nested<CatalogPageCellModel>(2, "cells")}));
    add(record<CatalogPageCellModel>("CatalogPageCellModel",
        {field(0, "id"), field(1, "isCategory"), nested<CategoryModel>(2, "category"),
            nested<ArticleModel>(3, "article"), field(4, "position"), field(5, "extra1"), field(6, "extra2")}));
    // This record and the next hold the same two field names at opposite indexes: paymentMethod is
    // 0 here and 1 in ShiftPaymentTotalModel. Aligning them would misread stored data.
    add(record<ShiftClosingAmountModel>("ShiftClosingAmountModel", {field(0, "paymentMethod"), field(1, "amount")}));
    add(record<ShiftPaymentTotalModel>("ShiftPaymentTotalModel", {field(0, "amount"), field(1, "paymentMethod")}));
    return all;
}

} // namespace

// Holds each id from 1 to 41 once, except 23, which no record uses. An adapter whose id is left
// out here is never registered.
QList<int> typedRecordOrder()
{
    return {4, 1, 2, 3, 5, 7, 8, 10, 9, 11, 12, 15, 16, 17, 18, 37, 19, 21, 22, 24, 25, 27, 26, 28, 29, 30, 31, 32,
        33, 34, 36, 20, 13, 14, 35, 6, 38, 39, 40, 41};
}

// Each call builds a new set of adapters. An id in the order without an adapter makes at() throw
// std::out_of_range, after the ids before it have been registered.
void registerTypedRecords(BoxAdapters& adapters)
{
    const std::map<int, AdapterPtr> all = allAdapters();
    for (int id : typedRecordOrder())
        adapters.registerAdapter(all.at(id));
}

const BoxAdapters& typedRecordAdapters()
{
    // Initialisation of a local static runs once even when several threads arrive together, and is
    // tried again on the next call if it throws. The returned reference stays valid until the
    // program's static objects are destroyed.
    static const BoxAdapters adapters = [] {
        BoxAdapters table;
        registerTypedRecords(table);
        return table;
    }();
    return adapters;
}

// A new writer for each call keeps the bytes of one value apart from those of another; they are
// taken only after the whole value is written.
QByteArray encodedTypedValue(const BoxValue& value)
{
    BoxWriter writer(typedRecordAdapters());
    writer.writeValue(value);
    return writer.take();
}
