#pragma once

// Registers the typed records with the process-wide adapters that a
// LocalStore uses by default, once per test process.
void ensureSharedRecordsRegistered();
