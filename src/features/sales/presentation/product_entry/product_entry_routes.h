#pragma once

class AppRouter;

// Attaches the numeric pad ("/numpadprice", "/numpadweight") and the
// product detail ("/product-detailfalse" to add, "/product-detailtrue" to
// edit; the argument is the OrderItem).
void addProductEntryRoutes(AppRouter& router);
