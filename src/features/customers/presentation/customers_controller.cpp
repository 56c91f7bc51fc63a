/*
 * Runs both the customer list and the customer form on one CustomersState. Loading and searching
 * share list(), which replaces the whole state, while the form methods change single fields of it.
 * The form's path is a prefill or typing, then submitForm() to check it, then createCustomer() or
 * updateCustomer() to send it through send(). formStatus follows that path, and while it is
 * submitting, typing and further sends are refused.
 */
#include "features/customers/presentation/customers_controller.h"

#include <QPointer>
#include <QRandomGenerator>

namespace {

// One builder for the form's text fields, so that prefilled, typed and resubmitted values all get
// the same minimum length of 3.
SimpleTextInput textInput(const QString& text)
{
    return SimpleTextInput(text, false, CustomersState::kTextMinLength, false);
}

SimpleNumberInput postalCodeInput(const QString& text)
{
    return SimpleNumberInput(text, false, CustomersState::kPostalCodeLength, 0);
}

// Optional fields only count when something was typed.
template <typename Input>
bool validWhenGiven(const Input& input)
{
    // Blank text passes, spaces included, while "28" has to satisfy the input's own check.
    // Trimming serves only the blank test; the value itself stays as typed.
    return input.value().trimmed().isEmpty() || input.isValid();
}

} // namespace

// An empty drawCode falls back to Qt's global generator, where bounded(1000) gives 0 to 999.
// Passing a function makes the proposed code predictable.
CustomersController::CustomersController(GetCustomers getCustomers, SearchCustomers searchCustomers,
                                         CreateCustomer createCustomer, UpdateCustomer updateCustomer,
                                         CodeDraw drawCode, QObject* parent)
    : Controller<CustomersState>({}, parent)
    , m_getCustomers(std::move(getCustomers))
    , m_searchCustomers(std::move(searchCustomers))
    , m_createCustomer(std::move(createCustomer))
    , m_updateCustomer(std::move(updateCustomer))
    , m_drawCode(drawCode ? std::move(drawCode) : [] { return int(QRandomGenerator::global()->bounded(1000)); })
{
}

// The code, address, city, state and comments are not looked at, so a city of two letters does not
// keep the form from being sent, although its input is built with a minimum of 3.
bool CustomersController::formIsValid(const CustomersState& s)
{
    return s.nameInput.isValid() && s.phoneInput.isValid() && validWhenGiven(s.emailInput)
           && validWhenGiven(s.postalCodeInput);
}

QCoro::Task<void> CustomersController::list(QCoro::Task<Result<QList<Customer>>> loading)
{
    // The controller can be destroyed while the answer is awaited. The QPointer turns null then,
    // and no member may be touched after the co_await until it has been checked.
    QPointer<CustomersController> self(this);
    // A fresh state, not a change: the earlier customers, message and form fields are all dropped,
    // so the cards disappear while loading and stay away after a failure.
    emitState(CustomersState{.status = BlocDataStatus::loading});
    const Result<QList<Customer>> customers = co_await std::move(loading);
    if (!self)
        co_return;
    if (customers.isFailure())
        emitState(CustomersState{.status = BlocDataStatus::failure, .message = customers.failure().message()});
    else
        emitState(CustomersState{.status = BlocDataStatus::success, .customers = customers.value()});
}

QCoro::Task<void> CustomersController::loadCustomers()
{
    QCoro::Task<Result<QList<Customer>>> loading = m_getCustomers();
    QCoro::Task<void> listing = list(std::move(loading));
    co_await std::move(listing);
}

QCoro::Task<void> CustomersController::search(QString text)
{
    QCoro::Task<Result<QList<Customer>>> loading = m_searchCustomers(std::move(text));
    QCoro::Task<void> listing = list(std::move(loading));
    co_await std::move(listing);
}

void CustomersController::prefillCode()
{
    // Pads with zeros to four digits: a draw of 7 gives "0007" and 999 gives "0999". isValid needs
    // no new look here, because the code plays no part in it.
    const QString code = QStringLiteral("%1").arg(m_drawCode(), 4, 10, QLatin1Char('0'));
    change([&](CustomersState& s) {
        s.codeInput = textInput(code);
        s.formStatus = SendFormStatus::invalid;
    });
}

void CustomersController::prefillForEdit(const Customer& customer)
{
    // All fields go in through one change, with validity worked out at the end, so a stored
    // customer with a valid name and phone can be sent without any typing.
    change([&](CustomersState& s) {
        s.nameInput = textInput(customer.name);
        s.codeInput = textInput(customer.code);
        s.emailInput = EmailInput(customer.email, false);
        s.phoneInput = PhoneNumberInput(customer.phone, false);
        s.addressInput = textInput(customer.address);
        s.cityInput = textInput(customer.city);
        s.stateInput = textInput(customer.state);
        s.postalCodeInput = postalCodeInput(customer.postalCode);
        s.commentsInput = textInput(customer.comments);
        s.isValid = formIsValid(s);
        s.formStatus = SendFormStatus::invalid;
    });
}

// The common path of the field setters: apply replaces one input, then validity is worked out over
// the whole form. formStatus returns to invalid even when the fields are valid, which takes back
// an earlier validate, success or failure.
void CustomersController::fieldChanged(const std::function<void(CustomersState&)>& apply)
{
    // What a save under way carries holds still until it ends.
    if (state().formStatus == SendFormStatus::submitting)
        return;
    change([&](CustomersState& s) {
        apply(s);
        s.isValid = formIsValid(s);
        s.formStatus = SendFormStatus::invalid;
    });
}

void CustomersController::nameChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.nameInput = textInput(text); });
}

void CustomersController::codeChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.codeInput = textInput(text); });
}

void CustomersController::emailChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.emailInput = EmailInput(text, false); });
}

void CustomersController::phoneChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.phoneInput = PhoneNumberInput(text, false); });
}

void CustomersController::addressChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.addressInput = textInput(text); });
}

void CustomersController::cityChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.cityInput = textInput(text); });
}

void CustomersController::stateFieldChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.stateInput = textInput(text); });
}

void CustomersController::postalCodeChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.postalCodeInput = postalCodeInput(text); });
}

void CustomersController::commentsChanged(const QString& text)
{
    fieldChanged([&](CustomersState& s) { s.commentsInput = textInput(text); });
}

void CustomersController::submitForm()
{
    if (state().formStatus == SendFormStatus::submitting)
        return;
    // Fields nobody typed in still hold the default inputs of CustomersState, which are built with
    // other arguments. Rebuilding each from its own value puts them on the same footing as typed
    // ones.
    change([](CustomersState& s) {
        s.nameInput = textInput(s.nameInput.value());
        s.codeInput = textInput(s.codeInput.value());
        s.emailInput = EmailInput(s.emailInput.value(), false);
        s.phoneInput = PhoneNumberInput(s.phoneInput.value(), false);
        s.addressInput = textInput(s.addressInput.value());
        s.cityInput = textInput(s.cityInput.value());
        s.stateInput = textInput(s.stateInput.value());
        s.postalCodeInput = postalCodeInput(s.postalCodeInput.value());
        s.commentsInput = textInput(s.commentsInput.value());
        s.isValid = formIsValid(s);
        s.formStatus = SendFormStatus::validating;
    });
    // Nothing is sent here. A valid form moves on to validate, and an invalid one stays at
    // validating until a field changes or it is submitted again.
    if (state().isValid)
        change([](CustomersState& s) { s.formStatus = SendFormStatus::validate; });
}

CustomerTexts CustomersController::texts() const
{
    // Hands over the values as the inputs hold them, with no check; the two callers that send them
    // test formIsValid() first.
    const CustomersState& s = state();
    return {.name = s.nameInput.value(),
            .code = s.codeInput.value(),
            .phone = s.phoneInput.value(),
            .email = s.emailInput.value(),
            .address = s.addressInput.value(),
            .postalCode = s.postalCodeInput.value(),
            .city = s.cityInput.value(),
            .state = s.stateInput.value(),
            .comments = s.commentsInput.value()};
}

QCoro::Task<void> CustomersController::send(QCoro::Task<Result<Unit>> sending)
{
    QPointer<CustomersController> self(this);
    // Set before the wait, so the guards in fieldChanged(), submitForm() and both senders hold
    // until the answer is in.
    change([](CustomersState& s) { s.formStatus = SendFormStatus::submitting; });
    const Result<Unit> sent = co_await std::move(sending);
    if (!self)
        co_return;
    // The fields are kept, so a failed form can be sent again. A success leaves an earlier message
    // in place; formStatus tells whether it still applies.
    change([&](CustomersState& s) {
        s.formStatus = sent.isValue() ? SendFormStatus::success : SendFormStatus::failure;
        if (sent.isFailure())
            s.message = sent.failure().message();
    });
}

QCoro::Task<void> CustomersController::createCustomer()
{
    // Nothing invalid is sent, whoever calls, and nothing twice at once.
    if (!formIsValid(state()) || state().formStatus == SendFormStatus::submitting)
        co_return;
    // Nothing is awaited between the guard above and send() setting submitting, so a second call
    // cannot slip in while this one waits for its answer.
    QCoro::Task<Result<Unit>> creating = m_createCustomer(texts());
    QCoro::Task<void> sending = send(std::move(creating));
    co_await std::move(sending);
}

QCoro::Task<void> CustomersController::updateCustomer(qint64 id)
{
    if (!formIsValid(state()) || state().formStatus == SendFormStatus::submitting)
        co_return;
    // The id travels beside the texts, which do not carry one.
    QCoro::Task<Result<Unit>> updating = m_updateCustomer(id, texts());
    QCoro::Task<void> sending = send(std::move(updating));
    co_await std::move(sending);
}
