/*
 * Declares the support page, which builds its tiles from a SupportInfo and opens their links
 * through a shared launcher.
 */
#pragma once

#include "features/session/support/domain/support_contacts.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class UrlLauncher;

// The screen of "/support": how to reach the support team.
class SupportPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Soporte");
    static inline const QString kHelpText = QStringLiteral(
        "Para cualquier duda y asistencia con el funcionamiento de la aplicación y el terminal punto de venta "
        "nos puedes contactar con la información de abajo.");
    // The last window width at which the content takes the full width; beyond it the content takes
    // six tenths.
    static constexpr int kMediumUpper = 730;

    SupportPage(SupportInfo info, std::shared_ptr<UrlLauncher> launcher, QWidget* parent = nullptr);

    // Opens the contact's link, when its type has one.
    void launchContact(ContactType type, const QString& value);

    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitContent();

    // Kept after construction because launchContact reads the link hosts from it.
    SupportInfo m_info;
    std::shared_ptr<UrlLauncher> m_launcher;
    QScrollArea* m_scroll;
    QWidget* m_content;
};
