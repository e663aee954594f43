#pragma once
// Calls from the game into the page's script (web/page/page.js), as UTF-8.

#include <string>

namespace web::page {

bool AskYesNo(const std::string& question);
void GameEnded();
void ShowError(const std::string& message);
void CommandAnswered();
// The transcript to download as a text file.
void SaveTranscript(const std::string& utf8Text);

// The status log's changes, as its viewer in the page draws them.
void LogCleared();
void LogAppended(const std::string& text);
void LastLineReplaced(const std::string& line);

} // namespace web::page
