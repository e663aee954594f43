/*
 * Stays registered with the status log for exactly its own lifetime and passes each change to the
 * page, converting the log's code page bytes to UTF-8.
 */
#include "web/page_log_viewer.h"

#include "runtime/ansi.h"
#include "web/page_calls.h"

namespace web {

PageLogViewer::PageLogViewer(game::StatusLog& log) : log_(log)
{
    log_.AddViewer(this);
}

PageLogViewer::~PageLogViewer()
{
    log_.RemoveViewer(this);
}

void PageLogViewer::LogCleared()
{
    page::LogCleared();
}

void PageLogViewer::LogAppended(std::string_view bytes)
{
    page::LogAppended(runtime::AnsiToUtf8(bytes));
}

void PageLogViewer::LastLineReplaced(std::string_view line)
{
    page::LastLineReplaced(runtime::AnsiToUtf8(line));
}

} // namespace web
