#pragma once

#include <optional>

// A canned answer for the shared dialogs, for tests: while a
// ScopedDialogAnswer lives, every confirmation dialog is answered with it
// (on the next turn of the event loop) instead of waiting for a touch.
enum class DialogAnswer { accept, dismiss };

class ScopedDialogAnswer {
public:
    explicit ScopedDialogAnswer(DialogAnswer answer);
    ~ScopedDialogAnswer();
    ScopedDialogAnswer(const ScopedDialogAnswer&) = delete;
    ScopedDialogAnswer& operator=(const ScopedDialogAnswer&) = delete;

private:
    std::optional<DialogAnswer> m_previous;
};

std::optional<DialogAnswer> cannedDialogAnswer();
