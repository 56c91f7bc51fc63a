#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

// The paid sales that wait on this terminal for the back office to close
// them, as the local store holds them: how many there are and how the
// cashier knows each. The sale screen's drawer counts them and the shift
// close names them.
class UnclosedSales : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int count() const = 0;
    // One text per sale: its name and total.
    virtual QStringList names() const = 0;
    // Reads the store again; changed() follows when the list differs.
    virtual QCoro::Task<void> reload() = 0;

Q_SIGNALS:
    void changed();
};
