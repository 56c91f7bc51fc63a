/*
 * Shows the customer form and drives a save through the controller's form status. The fields write
 * each edit to the controller, and Save asks it to submit. When the status turns to validate, the
 * dialog starts the creation or the update; submitting holds the form, success closes it and
 * failure leaves it open. The same widgets serve both modes, with m_customer deciding between
 * them.
 */
#include "features/customers/presentation/customer_form_dialog.h"

#include "features/customers/presentation/customers_controller.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/toast.h"
#include "ui/theme/message_colors.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/enter_to_next_field.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared limit of the address and the comments.
constexpr int kLongTextLength = 500;

// The message under an optional field: only for something typed and wrong.
template <typename Input>
std::optional<QString> messageWhenGiven(const Input& input)
{
    // Blank text counts as not given, so three spaces in the e-mail show no error.
    if (input.value().trimmed().isEmpty())
        return std::nullopt;
    return input.shownMessage();
}

} // namespace

CustomerFormDialog::CustomerFormDialog(QWidget* parent, std::shared_ptr<CustomersController> controller,
                                       std::optional<Customer> customer)
    : QDialog(parent), m_controller(std::move(controller)), m_customer(std::move(customer))
{
    setObjectName(QStringLiteral("customerFormDialog"));
    EnterToNextField::install(this);
    // Closing also destroys the dialog, and the destructor then closes the controller.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(460);
    // The prefill has to come before the fields are built, since they take their initial values
    // from the state. It also runs before stateChanged is connected, so no signal can reach render
    // while the field pointers are still null.
    if (m_customer)
        m_controller->prefillForEdit(*m_customer);
    else
        m_controller->prefillCode();

    auto* back = new BackButton(this);
    back->setObjectName(QStringLiteral("customerFormBack"));
    auto* title = new QLabel(m_customer ? QStringLiteral("Editar Cliente") : QStringLiteral("Crear Cliente"), this);
    title->setObjectName(QStringLiteral("customerFormTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    auto* header = new QHBoxLayout;
    header->addWidget(back);
    header->addWidget(title, 1);

    auto* fieldsBox = new QWidget;
    auto* fields = new QVBoxLayout(fieldsBox);
    const CustomersState& s = m_controller->state();
    using C = CustomersController;
    // Only the fields whose errors render updates are kept in members; the others are reached
    // through m_fields alone.
    m_name = addField(QStringLiteral("customerNameField"), QStringLiteral("Nombre"), s.nameInput.value(), &C::nameChanged);
    addField(QStringLiteral("customerCodeField"), QStringLiteral("Código"), s.codeInput.value(), &C::codeChanged);
    m_email = addField(QStringLiteral("customerEmailField"), QStringLiteral("Correo electrónico"), s.emailInput.value(),
                       &C::emailChanged);
    m_phone = addField(QStringLiteral("customerPhoneField"), QStringLiteral("Teléfono"), s.phoneInput.value(),
                       &C::phoneChanged);
    addField(QStringLiteral("customerAddressField"), QStringLiteral("Dirección"), s.addressInput.value(),
             &C::addressChanged);
    addField(QStringLiteral("customerCityField"), QStringLiteral("Ciudad"), s.cityInput.value(), &C::cityChanged);
    addField(QStringLiteral("customerStateField"), QStringLiteral("Estado"), s.stateInput.value(),
             &C::stateFieldChanged);
    m_postalCode = addField(QStringLiteral("customerPostalCodeField"), QStringLiteral("Código postal"),
                            s.postalCodeInput.value(), &C::postalCodeChanged);
    addField(QStringLiteral("customerCommentsField"), QStringLiteral("Comentarios"), s.commentsInput.value(),
             &C::commentsChanged);
    // The order of the addField calls is the order on screen. Adding a field to this layout also
    // moves it from the dialog into fieldsBox, so it scrolls and is held with the rest.
    for (LabeledTextField* field : m_fields)
        fields->addWidget(field);
    fields->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("customerFormFields"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(fieldsBox);

    m_save = new QPushButton(m_customer ? QStringLiteral("Guardar") : QStringLiteral("Crear"), this);
    m_save->setObjectName(QStringLiteral("customerFormSave"));
    m_save->setProperty("posRole", QStringLiteral("textButton"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
    // Save.
    m_save->setAutoDefault(false);
    // While the save runs, what it carries and the way to send it again hold still.
    m_hold = new RequestHold(this);
    m_progress = m_hold->makeIndicator(this, QStringLiteral("customerFormProgress"));
    m_hold->guard({back, scroll, m_save});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_save);
    layout->addWidget(m_progress);

    connect(back, &QToolButton::clicked, this, &CustomerFormDialog::reject);
    // The click itself sends nothing: the request starts in stateChanged, once the status reaches
    // validate.
    connect(m_save, &QPushButton::clicked, m_controller.get(), &CustomersController::submitForm);
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &CustomerFormDialog::stateChanged);
    // Records the starting status so that the first signal is compared with it and not with an
    // empty optional, which would look like a change.
    m_lastFormStatus = s.formStatus;
    render();
}

// Closes the controller explicitly, because releasing the shared pointer would not end it if
// someone else still held one.
CustomerFormDialog::~CustomerFormDialog()
{
    m_controller->close();
}

// The setter pointer does two jobs: it receives each edit, and it selects the field's options. A
// new field that needs its own keyboard or limit needs a branch here, as name, code, city and
// state get the defaults.
LabeledTextField* CustomerFormDialog::addField(const QString& objectName, const QString& label, const QString& value,
                                               void (CustomersController::*onChanged)(const QString&))
{
    LabeledTextFieldOptions options{.objectName = objectName,
                                    .label = label,
                                    .onChanged = [this, onChanged](const QString& text) {
                                        (m_controller.get()->*onChanged)(text);
                                    },
                                    .initialValue = value};
    if (onChanged == &CustomersController::emailChanged) {
        options.keyboardType = KeyboardType::emailAddress;
    } else if (onChanged == &CustomersController::phoneChanged) {
        options.keyboardType = KeyboardType::phone;
    } else if (onChanged == &CustomersController::addressChanged) {
        options.maxLength = kLongTextLength;
    } else if (onChanged == &CustomersController::postalCodeChanged) {
        // The keyboard type is only half of it: the character filter is what restricts the content
        // to digits.
        options.keyboardType = KeyboardType::digits;
        options.maxLength = CustomersState::kPostalCodeLength;
        options.allowedCharacters = QRegularExpression(QStringLiteral("[0-9]"));
    } else if (onChanged == &CustomersController::commentsChanged) {
        options.maxLines = 4;
        options.maxLength = kLongTextLength;
    }
    auto* field = new LabeledTextField(std::move(options), this);
    m_fields.push_back(field);
    return field;
}

void CustomerFormDialog::render()
{
    const CustomersState& s = m_controller->state();
    // Name and phone show whatever message their input gives, while e-mail and postal code stay
    // quiet when blank.
    m_name->setErrorText(s.nameInput.shownMessage());
    m_phone->setErrorText(s.phoneInput.shownMessage());
    m_email->setErrorText(messageWhenGiven(s.emailInput));
    m_postalCode->setErrorText(messageWhenGiven(s.postalCodeInput));
    const bool submitting = s.formStatus == SendFormStatus::submitting;
    m_hold->setHeld(submitting);
    m_save->setVisible(!submitting);
    // Never goes back to false, so leaving the form after a failed save still emits
    // closedAfterSending.
    if (submitting)
        m_sent = true;
}

void CustomerFormDialog::stateChanged()
{
    // Works on a copy, because starting the save below can change the controller's state while
    // this method is still running.
    const CustomersState s = m_controller->state();
    const bool formStatusChanged = m_lastFormStatus != s.formStatus;
    // Stored before the switch so that a nested call made by createCustomer or updateCustomer
    // compares against the current status and does not start the save twice.
    m_lastFormStatus = s.formStatus;
    render();
    // Typing also changes the state; without this return, an edit after a failure would show the
    // toast again.
    if (!formStatusChanged)
        return;
    switch (s.formStatus) {
    case SendFormStatus::validate:
        if (m_customer)
            m_controller->updateCustomer(m_customer->id);
        else
            m_controller->createCustomer();
        break;
    case SendFormStatus::success: {
        // The message belongs on the parent because this dialog is about to close. The guarded
        // pointer turns null if the parent is destroyed by something reacting to accept.
        QPointer<QWidget> context = parentWidget();
        const QString done = m_customer ? QStringLiteral("Información del cliente actualizada")
                                        : QStringLiteral("Cliente creado con éxito");
        accept();
        if (context)
            showSnackBar(context, buildSuccessSnackBar(context, done));
        break;
    }
    case SendFormStatus::failure:
        // The sheet stays open with what was typed.
        showToast(this, s.message, ToastLength::shortTime, MessageColors::red);
        break;
    default:
        break;
    }
}

// Escape and the window's close button also end up here in QDialog, so this one check covers them
// as well as the back button.
void CustomerFormDialog::reject()
{
    // A save under way cannot be abandoned.
    if (m_controller->state().formStatus == SendFormStatus::submitting)
        return;
    QDialog::reject();
}

// QDialog's accept and reject both finish through done, so one emission here covers every result.
// The base call comes first, so listeners hear of it once the dialog is closed.
void CustomerFormDialog::done(int result)
{
    QDialog::done(result);
    if (m_sent)
        Q_EMIT closedAfterSending();
}
