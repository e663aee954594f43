/*
 * Answers the game's requests from a terminal. Questions go out through ReadAnswer, by way of the
 * line editor if there is one. A file name set by ChooseFile waits until a chooser takes it, and
 * ChosenFileUsed then tells how that went. Requests to end, the end of input and lack of memory
 * are only recorded in flags for the owner to query.
 */
#include "game/tty/terminal_host.h"

#include "game/tty/message_text.h"
#include "runtime/full_stop.h"
#include "runtime/write_all.h"

#include <utility>

namespace game::tty {

TerminalHost::TerminalHost(StandardInputLines& input, bool terminal, LineEditor* editor)
    : input_(input), terminal_(terminal), editor_(editor)
{
}

bool TerminalHost::AskYesNo(const runtime::AnsiText& question)
{
    for (;;) {
        std::optional<std::string> answer = ReadAnswer(question.Bytes());
        if (!answer) {
            inputEnded_ = true;
            return false;
        }
        const std::size_t first = answer->find_first_not_of(" \t");
        // An empty or blank answer gives '\0', which matches neither letter, so the question is
        // asked again.
        const char letter = first == std::string::npos ? '\0' : (*answer)[first];
        if (letter == 'y' || letter == 'Y')
            return true;
        if (letter == 'n' || letter == 'N')
            return false;
    }
}

std::optional<std::string> TerminalHost::ReadAnswer(const std::string& question)
{
    // The editor shows the question as its prompt; an answer joins no history of commands.
    if (editor_)
        return editor_->ReadLine(question + " ", false);
    // A typed answer follows on the question's line; for other input the question gets a line of
    // its own.
    runtime::WriteAll(2, question + (terminal_ ? " " : "\n"));
    return input_.ReadLine();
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

void TerminalHost::ReportError(const std::string& utf8Message)
{
    errorSinceChosen_ = true;
    WriteMessage("quorrin-tty: " + runtime::WithFullStop(utf8Message));
}

std::string TerminalHost::KeywordsHowTo() const
{
    return "Once the keyword file is there, \\controls reads it; \\new then starts the game.";
}

void TerminalHost::ReportOutOfMemory()
{
    errorSinceChosen_ = true;
    outOfMemory_ = true;
    WriteOutOfMemory();
}

void TerminalHost::ChooseFile(std::string fileName)
{
    // Both flags are reset with the new name, so an earlier file's outcome does not count for this
    // one.
    chosenFile_ = std::move(fileName);
    chosenFileTaken_ = false;
    errorSinceChosen_ = false;
}

std::optional<std::string> TerminalHost::TakeChosenFile()
{
    // Stays true when a second chooser finds the name already gone.
    chosenFileTaken_ = chosenFileTaken_ || chosenFile_.has_value();
    return std::exchange(chosenFile_, std::nullopt);
}

} // namespace game::tty
