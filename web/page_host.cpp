/*
 * Passes the game's questions and notices to the page's script, and answers both file choosers
 * from the single name stored beforehand.
 */
#include "web/page_host.h"

#include "runtime/ansi.h"
#include "web/page_calls.h"

#include <utility>

namespace web {

bool PageHost::AskYesNo(const runtime::AnsiText& question)
{
    return page::AskYesNo(runtime::AnsiToUtf8(question.Bytes()));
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

void PageHost::ReportError(const std::string& utf8Message)
{
    page::ShowError(utf8Message);
}

void PageHost::CommandAnswered()
{
    page::CommandAnswered();
}

// Taking the choice also clears it, so a second chooser without a new ChooseNext counts as
// cancelled.
std::optional<std::string> PageHost::TakeChoice()
{
    return std::exchange(chosen_, std::nullopt);
}

} // namespace web
