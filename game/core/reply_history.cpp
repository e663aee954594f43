#include "game/core/reply_history.h"

#include "game/core/log_lines.h"
#include "game/core/texts.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

bool HoldsWords(std::string_view line)
{
    // Without the cast, code page bytes above 127 would be negative where char is signed, and
    // would count as blanks.
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

} // namespace

void ReplyHistory::LogCleared()
{
    written_.clear();
    tail_.clear();
    cut_ = false;
}

void ReplyHistory::LogAppended(std::string_view bytes)
{
    if (!cut_) {
        const std::size_t room = HeardStart - std::min(HeardStart, written_.size());
        written_.append(bytes.substr(0, room));
        if (bytes.size() <= room)
            return;
        bytes.remove_prefix(room);
        cut_ = true;
    }
    if (bytes.size() >= HeardEnd) {
        tail_.assign(bytes.substr(bytes.size() - HeardEnd));
        return;
    }
    tail_.append(bytes);
    if (tail_.size() > HeardEnd)
        tail_.erase(0, tail_.size() - HeardEnd);
}

void ReplyHistory::LastLineReplaced(std::string_view line)
{
    // A line put in place of the prompt that closes the reply, other than the
    // prompt with a command after it, is a note: it joins the reply.
    std::string& end = End();
    const std::size_t start = FindLastLineStart(end);
    const std::string_view last = std::string_view(end).substr(start);
    if (last.starts_with(texts::Prompt) && last.substr(texts::Prompt.size()) == LineBreak
        && !line.starts_with(texts::Prompt)) {
        end.replace(start, texts::Prompt.size(), line);
        return;
    }
    LogCleared();
}

namespace {

// The lines of text that hold words, in order.
void AddLinesWithWords(std::string_view text, std::vector<std::string_view>& lines)
{
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = std::min(rest.find(LineBreak), rest.size());
        if (HoldsWords(rest.substr(0, end)))
            lines.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + LineBreak.size(), rest.size()));
    }
}

constexpr std::string_view Ellipsis = "\x85"; // … in the code page

} // namespace

std::optional<std::string> ReplyHistory::TakeReply()
{
    std::vector<std::string_view> lines;
    AddLinesWithWords(written_, lines);
    if (cut_) {
        // The tail's first line is cut off in front: only the lines after it.
        const std::size_t whole = tail_.find(LineBreak);
        lines.push_back(Ellipsis);
        if (whole != std::string::npos)
            AddLinesWithWords(std::string_view(tail_).substr(whole + LineBreak.size()), lines);
    }
    // The prompt says only that the game waits, which the focus in the box says too.
    if (!lines.empty() && lines.back() == texts::Prompt)
        lines.pop_back();
    std::optional<std::string> reply;
    if (!lines.empty()) {
        reply.emplace(lines.front());
        for (auto line = lines.begin() + 1; line != lines.end(); ++line)
            reply->append(LineBreak).append(*line);
        replies_.push_back(*reply);
        if (replies_.size() > KeptReplies)
            replies_.pop_front();
        position_ = replies_.size();
    }
    LogCleared();
    return reply;
}

std::optional<std::string> ReplyHistory::Older()
{
    if (replies_.empty())
        return std::nullopt;
    if (position_ > 0)
        --position_;
    return replies_[position_];
}

std::optional<std::string> ReplyHistory::Newer()
{
    if (replies_.empty())
        return std::nullopt;
    // With three replies and no walk begun, position 3 becomes min(4, 2), and the newest is given.
    position_ = std::min(position_ + 1, replies_.size() - 1);
    return replies_[position_];
}

} // namespace game
