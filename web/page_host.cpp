#include "web/page_host.h"

#include "web/page_calls.h"

#include <utility>

namespace web {

bool PageHost::AskYesNo(const std::string& question)
{
    return page::AskYesNo(question);
}

void PageHost::EndApplication()
{
    ended_ = true;
    page::GameEnded();
}

std::optional<std::string> PageHost::ChooseFileToOpen()
{
    return TakeChoice();
}

std::optional<std::string> PageHost::ChooseFileToSave()
{
    return TakeChoice();
}

void PageHost::ReportError(const std::string& message)
{
    page::ShowError(message);
}

void PageHost::CommandAnswered()
{
    page::CommandAnswered();
}

std::optional<std::string> PageHost::TakeChoice()
{
    return std::exchange(chosen_, std::nullopt);
}

} // namespace web
