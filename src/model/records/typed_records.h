#pragma once

#include "model/cash/cash_flow.h"
#include "model/cash/payment.h"
#include "model/cash/shift.h"
#include "model/cash/shift_closing_amount.h"
#include "model/cash/shift_payment_total.h"
#include "model/catalog/article.h"
#include "model/catalog/catalog_page.h"
#include "model/catalog/catalog_page_cell.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/catalog/modifier.h"
#include "model/catalog/modifier_option.h"
#include "model/catalog/payment_method.h"
#include "model/catalog/variant.h"
#include "model/enums/cash_flow_type.h"
#include "model/enums/printer_interface.h"
#include "model/enums/printer_paper_size.h"
#include "model/enums/ticket_enums.h"
#include "model/printing/kitchen_device.h"
#include "model/printing/printer.h"
#include "model/printing/printer_connection_data.h"
#include "model/printing/printing_group.h"
#include "model/records/stored_record.h"
#include "model/staff/app_prefs.h"
#include "model/staff/app_settings.h"
#include "model/staff/customer.h"
#include "model/staff/employee.h"
#include "model/staff/employee_access.h"
#include "model/staff/restaurant.h"
#include "model/staff/role.h"
#include "model/staff/session_user.h"
#include "model/staff/tpv.h"
#include "model/tickets/employee_ref.h"
#include "model/tickets/ticket.h"
#include "model/tickets/ticket_item.h"
#include "model/tickets/ticket_item_modifier.h"
#include "model/tickets/ticket_item_modifier_option.h"

class BoxAdapters;

// The typed records of the local store. Their type ids and field indexes
// are the file format: never renumber them. The enumeration records
// PrinterInterface (13), PrinterPaperSize (14), CashFlowType (20) and
// TicketStatus (35) are the enumerations themselves.
using AppPrefsModel = StoredRecord<AppPrefs, 1>;
using RestaurantModel = StoredRecord<Restaurant, 2>;
using TpvModel = StoredRecord<Tpv, 3>;
using SessionUserModel = StoredRecord<SessionUser, 4>; // the token is never stored
using PaymentModel = StoredRecord<Payment, 5>;
using PaymentMethodModel = StoredRecord<PaymentMethod, 6>;
using PrinterConnectionDataModel = StoredRecord<PrinterConnectionData, 7>;
using KitchenDeviceModel = StoredRecord<KitchenDevice, 8>;
using PrintingGroupRefModel = StoredRecord<PrintingGroup, 9>;
using PrinterModel = StoredRecord<Printer, 10>;
using PrintingGroupModel = StoredRecord<PrintingGroup, 11>;
using AppSettingsModel = StoredRecord<AppSettings, 12>;
using EmployeeAccessModel = StoredRecord<EmployeeAccess, 15>;
using ArticleModel = StoredRecord<Article, 16>;
using ModifierModel = StoredRecord<Modifier, 17>;
using VariantModel = StoredRecord<Variant, 18>;
using ShiftCashFlowModel = StoredRecord<CashFlow, 19>;
using CategoryRefModel = StoredRecord<Category, 21>;
using CategoryModel = StoredRecord<Category, 22>;
using CustomerModel = StoredRecord<Customer, 24>;
using DeliveryMethodModel = StoredRecord<DeliveryMethod, 25>;
// Field 5 (pin) of both employee records holds the salted digest of the
// PIN that the writer computed, never the PIN itself.
using ShiftEmployeeModel = StoredRecord<Employee, 26>;
using EmployeeModel = StoredRecord<Employee, 27>;
using ModifierOptionModel = StoredRecord<ModifierOption, 28>;
using TicketItemModifierOptionModel = StoredRecord<TicketItemModifierOption, 29>;
using TicketItemModel = StoredRecord<TicketItem, 30>;
using TicketItemModifierModel = StoredRecord<TicketItemModifier, 31>;
using ShiftModel = StoredRecord<Shift, 32>;
using EmployeeRefModel = StoredRecord<EmployeeRef, 33>;
using TicketModel = StoredRecord<Ticket, 34>;
using RoleModel = StoredRecord<Role, 36>;
using CashFlowModel = StoredRecord<CashFlow, 37>;
using CatalogPageModel = StoredRecord<CatalogPage, 38>;
using CatalogPageCellModel = StoredRecord<CatalogPageCell, 39>;
using ShiftClosingAmountModel = StoredRecord<ShiftClosingAmount, 40>;
using ShiftPaymentTotalModel = StoredRecord<ShiftPaymentTotal, 41>;

// Registers the forty record adapters, in the order start-up gives, before
// the box is first opened.
void registerTypedRecords(BoxAdapters& adapters);

// The type ids in that order.
QList<int> typedRecordOrder();

// The typed records in a table of their own, filled on first use and only
// read after: for encoding and building values away from any box.
const BoxAdapters& typedRecordAdapters();

// The value as the store encodes it with the typed records; throws BoxError
// for a value the store cannot hold.
QByteArray encodedTypedValue(const BoxValue& value);
