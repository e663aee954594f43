#pragma once
// The game's host in a web page: questions, errors and the end of the game go
// to the page's script; the file a handler opens or saves is the one the page
// put into the in-memory file system just before it called the handler.

#include "game/core/game_host.h"

#include <optional>
#include <string>

namespace web {

class PageHost final : public game::GameHost {
public:
    // The file the next handler's chooser answers with; nothing means cancelled.
    void ChooseNext(std::optional<std::string> fileName) { chosen_ = std::move(fileName); }

    bool AskYesNo(const runtime::AnsiText& question) override;
    void EndApplication() override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave() override;
    void ReportError(const std::string& utf8Message) override;
    void CommandAnswered() override;
    // The page is painted only between handlers, and a question must not cover a
    // reply not yet shown.
    bool ChecksEndOfGameLater() const override { return true; }

    bool Ended() const { return ended_; }

private:
    std::optional<std::string> TakeChoice();

    std::optional<std::string> chosen_;
    bool ended_ = false;
};

} // namespace web
