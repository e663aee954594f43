#include "game/tty/terminal_host.h"

#include "game/tty/message_text.h"
#include "runtime/full_stop.h"
#include "runtime/write_all.h"

#include <utility>

namespace game::tty {

TerminalHost::TerminalHost(StandardInputLines& input, bool terminal) : input_(input), terminal_(terminal)
{
}

bool TerminalHost::AskYesNo(const std::string& question)
{
    runtime::WriteAll(2, question + (terminal_ ? " " : "\n"));
    std::optional<std::string> answer = input_.ReadLine();
    if (!answer) {
        inputEnded_ = true;
        return false;
    }
    return answer->starts_with('y') || answer->starts_with('Y');
}

void TerminalHost::EndApplication()
{
    endRequested_ = true;
}

std::optional<std::string> TerminalHost::ChooseFileToOpen()
{
    return TakeChosenFile();
}

std::optional<std::string> TerminalHost::ChooseFileToSave()
{
    return TakeChosenFile();
}

void TerminalHost::ReportError(const std::string& message)
{
    errorSinceChosen_ = true;
    WriteMessage(runtime::WithFullStop(message));
}

void TerminalHost::ChooseFile(std::string fileName)
{
    chosenFile_ = std::move(fileName);
    chosenFileTaken_ = false;
    errorSinceChosen_ = false;
}

std::optional<std::string> TerminalHost::TakeChosenFile()
{
    chosenFileTaken_ = chosenFileTaken_ || chosenFile_.has_value();
    return std::exchange(chosenFile_, std::nullopt);
}

} // namespace game::tty
