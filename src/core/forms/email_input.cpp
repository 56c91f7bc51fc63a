#include "core/forms/email_input.h"

#include "core/forms/text_rules.h"

#include <QRegularExpression>

std::optional<EmailError> EmailInput::validate() const
{
    // Word characters, "-" and "." before the at sign; dotted labels after
    // it, ending in two to four word characters. Anchored at the true end.
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A[\w.\-]+@(?:[\w\-]+\.)+[\w\-]{2,4}\z)"));
    if (TextRules::isBlank(value()))
        return EmailError::empty;
    if (!pattern.match(value()).hasMatch())
        return EmailError::format;
    return std::nullopt;
}

QString EmailInput::message(EmailError error)
{
    switch (error) {
    case EmailError::empty: return TextRules::kRequired;
    case EmailError::format: return QStringLiteral("No tiene formato de correo electrónico");
    }
    return {};
}
