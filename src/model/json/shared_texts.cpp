#include "model/json/shared_texts.h"

namespace {

thread_local SharedTexts* installed = nullptr;

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

SharedTexts::SharedTexts() : m_previous(installed)
{
    installed = this;
}

SharedTexts::~SharedTexts()
{
    installed = m_previous;
}

QString SharedTexts::text(std::string_view utf8)
{
    if (!installed)
        return fromUtf8(utf8);
    auto& texts = installed->m_texts;
    if (const auto found = texts.find(utf8); found != texts.end())
        return found->second;
    return texts.emplace(std::string(utf8), fromUtf8(utf8)).first->second;
}
