#pragma once
// The game's host in a terminal: questions and errors on standard error, answers
// from standard input, files named by the menu lines.

#include "game/core/game_host.h"
#include "game/tty/line_editor.h"
#include "game/tty/standard_input_lines.h"

#include <optional>
#include <string>

namespace game::tty {

class TerminalHost final : public GameHost {
public:
    // terminal: standard input is a terminal, so answers are typed after the question;
    // editor, when given, edits them as it edits the commands.
    TerminalHost(StandardInputLines& input, bool terminal, LineEditor* editor = nullptr);

    // Yes for an answer that begins with y or Y, No for one that begins with n or N
    // (blanks before it aside); any other answer asks again. The end of input is No.
    bool AskYesNo(const runtime::AnsiText& question) override;
    void EndApplication() override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave() override;
    // One line on standard error, named as every message of the program is, with a
    // full stop as the window shows it and its control characters escaped.
    void ReportError(const std::string& utf8Message) override;
    // "Out of memory." as ReportError says it; the game cannot go on.
    void ReportOutOfMemory() override;
    // The terminal has menu lines where the window has the Controls dialog.
    std::string KeywordsHowTo() const override;

    // The file that the next chooser gives, once.
    void ChooseFile(std::string fileName);
    // Whether a chooser took that file and no error was reported since.
    bool ChosenFileUsed() const { return chosenFileTaken_ && !errorSinceChosen_; }

    bool EndRequested() const { return endRequested_; }
    bool InputEnded() const { return inputEnded_; }
    bool RanOutOfMemory() const { return outOfMemory_; }

private:
    std::optional<std::string> TakeChosenFile();
    std::optional<std::string> ReadAnswer(const std::string& question);

    StandardInputLines& input_;
    bool terminal_;
    LineEditor* editor_;
    std::optional<std::string> chosenFile_;
    bool chosenFileTaken_ = false;
    bool errorSinceChosen_ = false;
    bool endRequested_ = false;
    bool inputEnded_ = false;
    bool outOfMemory_ = false;
};

} // namespace game::tty
