#pragma once

// How the paper is cut at the end of a document.
enum class PaperCutMode { full, partial };

// The connector pin that opens the cash drawer.
enum class CashDrawerPin { pin2, pin5 };
