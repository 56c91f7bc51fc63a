#pragma once

#include <QString>

#include <memory>

class LocalStore;
class QWidget;

// Once the local store has opened and the window is shown, tells the
// operator when the store's file could not be read and was kept aside: the
// terminal then starts without local data until the next sign-in and
// download.
void noticeKeptAsideStore(std::shared_ptr<LocalStore> store, QWidget& window);

// The text of that notice, naming where the file was kept.
QString keptAsideMessage(const QString& path);
