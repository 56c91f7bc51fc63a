/*
 * Makes the title bar that pages place atop their layouts.
 */
#include "features/settings/presentation/settings_screen/title_bar.h"

#include "ui/widgets/app_bar.h"

QWidget* buildTitleBar(const QString& title, QWidget* page)
{
    return new AppBar(title, page);
}
