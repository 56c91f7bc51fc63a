#include "contract/route_form.h"
#include "contract/rules.h"

namespace contract {

namespace {

// A printer as its form sends it; the create names its terminal in the path too.
ObjectForm printerBody(bool created)
{
    using namespace rules;
    Field terminal = integer(QStringLiteral("tpvId")).rule(refersTo(QStringLiteral("tpvs"), QStringLiteral("terminal")));
    if (created)
        terminal = terminal.rule(samesAsPathId(QStringLiteral("tpvId")));
    return {
        text(QStringLiteral("name")),
        terminal,
        integer(QStringLiteral("categoryGroupId")).rule(oneOfNumbers({1})),
        text(QStringLiteral("connectionType")).rule(oneOfTexts({QStringLiteral("IP"), QStringLiteral("Bluetooth")})),
        text(QStringLiteral("connectionData")),
        integer(QStringLiteral("paperWidth")).rule(oneOfNumbers({58, 80, 72})),
        flag(QStringLiteral("canPrintReceipts")),
        flag(QStringLiteral("canPrintOrders")),
        flag(QStringLiteral("printReceiptsAutomatically")),
        text(QStringLiteral("printCommand")).rule(oneOfTexts({QStringLiteral("pin2"), QStringLiteral("pin5")})),
        text(QStringLiteral("cutCommand")).rule(oneOfTexts({QStringLiteral("full"), QStringLiteral("partial")})),
        text(QStringLiteral("bluetoothName"))
            .onlyWhen(QStringLiteral("connectionType is \"Bluetooth\""),
                      [](const QJsonObject& printer, const BackOfficeData&) {
                          return printer.value(QStringLiteral("connectionType")).toString() == QStringLiteral("Bluetooth");
                      }),
        list(QStringLiteral("printingGroups"),
             objectElement({integer(QStringLiteral("id"))
                                .rule(refersTo(QStringLiteral("printingGroups"), QStringLiteral("printing group")))})),
        flag(QStringLiteral("canPrintGraphics")),
    };
}

// The terminal always asks for the images; the back office also answers
// without them.
QueryParameter optionalImages()
{
    QueryParameter images{QStringLiteral("images"), QStringLiteral("must be \"true\" or \"false\""),
                          [](const QString& value, const BackOfficeData&) {
                              return value == QStringLiteral("true") || value == QStringLiteral("false");
                          }};
    images.required = false;
    return images;
}

} // namespace

std::vector<RouteForm> sessionForms()
{
    const QString get = QStringLiteral("GET");
    return {
        {QStringLiteral("POST"), QStringLiteral("/auth/sign-in"), ErrorKey::Message, {}, {}},
        {get, QStringLiteral("/restaurants"), ErrorKey::Error, {}, {}},
        {get, QStringLiteral("/restaurants/{id}"), ErrorKey::Message, {},
         {optionalImages()}},
        {get, QStringLiteral("/tpv"), ErrorKey::Error, {}, {}},
        {get, QStringLiteral("/tpv/{id}"), ErrorKey::Both, {}, {}},
        {QStringLiteral("PUT"), QStringLiteral("/tpv/{id}"), ErrorKey::Error, {body({flag(QStringLiteral("active"))})}, {}},
        {get, QStringLiteral("/tpv/printers/{id}"), ErrorKey::Error, {}, {}},
        {QStringLiteral("POST"), QStringLiteral("/tpv/printers/{tpvId}"), ErrorKey::Error, {body(printerBody(true))}, {}},
        {QStringLiteral("PUT"), QStringLiteral("/tpv/printers/{id}"), ErrorKey::Error, {body(printerBody(false))}, {}},
        {QStringLiteral("DELETE"), QStringLiteral("/tpv/printers/{id}"), ErrorKey::Error, {}, {}},
    };
}

} // namespace contract
