/*
 * Holds one global answer; each scope saves what it replaces and restores it, so scopes must end
 * in reverse order.
 */
#include "ui/widgets/dialog_answer_seam.h"

namespace {
std::optional<DialogAnswer> g_answer;
}

ScopedDialogAnswer::ScopedDialogAnswer(DialogAnswer answer) : m_previous(g_answer)
{
    g_answer = answer;
}

ScopedDialogAnswer::~ScopedDialogAnswer()
{
    g_answer = m_previous;
}

std::optional<DialogAnswer> cannedDialogAnswer()
{
    return g_answer;
}
