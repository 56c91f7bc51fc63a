#include "support/store_box.h"

#include "core/local_store/local_store.h"

std::shared_ptr<LocalBox> storeBox(const QString& folder)
{
    const QFuture<std::shared_ptr<LocalBox>> opening = LocalBox::open(folder, LocalStore::kBoxName);
    if (!opening.isFinished())
        qFatal("the store's box is still opening");
    return opening.result();
}
