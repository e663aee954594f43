#include "web/page_calls.h"

#include <emscripten.h>

namespace {

// Each call hands its text to the page object that the page's script set on Module;
// the log's texts go by length, since a map's description may hold a NUL.
EM_JS(int, PageAskYesNo, (const char* question), { return Module.page.askYesNo(UTF8ToString(question)) ? 1 : 0; });
EM_JS(void, PageGameEnded, (), { Module.page.gameEnded(); });
EM_JS(void, PageShowError, (const char* message), { Module.page.showError(UTF8ToString(message)); });
EM_JS(void, PageCommandAnswered, (), { Module.page.commandAnswered(); });
EM_JS(void, PageLogCleared, (), { Module.page.logCleared(); });
EM_JS(void, PageSaveTranscript, (const char* text, int length), {
    Module.page.saveTranscript(HEAPU8.slice(text, text + length));
});
EM_JS(void, PageLogAppended, (const char* text, int length), {
    Module.page.logAppended(new TextDecoder().decode(HEAPU8.subarray(text, text + length)));
});
EM_JS(void, PageLastLineReplaced, (const char* line, int length), {
    Module.page.lastLineReplaced(new TextDecoder().decode(HEAPU8.subarray(line, line + length)));
});

} // namespace

namespace web::page {

bool AskYesNo(const std::string& question)
{
    return PageAskYesNo(question.c_str()) != 0;
}

void GameEnded()
{
    PageGameEnded();
}

void ShowError(const std::string& message)
{
    PageShowError(message.c_str());
}

void CommandAnswered()
{
    PageCommandAnswered();
}

void SaveTranscript(const std::string& utf8Text)
{
    PageSaveTranscript(utf8Text.data(), static_cast<int>(utf8Text.size()));
}

void LogCleared()
{
    PageLogCleared();
}

void LogAppended(const std::string& text)
{
    PageLogAppended(text.data(), static_cast<int>(text.size()));
}

void LastLineReplaced(const std::string& line)
{
    PageLastLineReplaced(line.data(), static_cast<int>(line.size()));
}

} // namespace web::page
