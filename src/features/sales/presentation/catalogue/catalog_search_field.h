#pragma once

#include <QPointer>
#include <QString>

class CatalogSearchController;
class LabeledTextField;
class QWidget;

// The catalogue's search field, made anew at each opening so that it starts
// empty and focused; each text typed goes to `run` while the controller
// lives.
LabeledTextField* catalogSearchField(const QString& objectName, QPointer<CatalogSearchController> search,
                                     void (CatalogSearchController::*run)(const QString&), QWidget* parent);
