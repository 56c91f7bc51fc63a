#pragma once

#include <QRegularExpression>
#include <QValidator>

// Drops every typed or pasted character that the pattern (matched against
// one character) does not allow, e.g. "[0-9]" for digits only.
class CharacterFilter : public QValidator {
    Q_OBJECT
public:
    CharacterFilter(const QRegularExpression& allowed, QObject* parent);

    State validate(QString& input, int& pos) const override;

    QString filtered(const QString& text) const;

private:
    QRegularExpression m_allowed;
};
