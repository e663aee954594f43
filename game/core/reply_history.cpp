#include "game/core/reply_history.h"

#include "game/core/log_lines.h"
#include "game/core/texts.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

bool HoldsWords(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

} // namespace

void ReplyHistory::LogCleared()
{
    written_.clear();
}

void ReplyHistory::LogAppended(std::string_view bytes)
{
    written_.append(bytes);
}

void ReplyHistory::LastLineReplaced(std::string_view line)
{
    // A line put in place of the prompt that closes the reply, other than the
    // prompt with a command after it, is a note: it joins the reply.
    const std::size_t start = FindLastLineStart(written_);
    const std::string_view last = std::string_view(written_).substr(start);
    if (last.starts_with(texts::Prompt) && last.substr(texts::Prompt.size()) == LineBreak
        && !line.starts_with(texts::Prompt)) {
        written_.replace(start, texts::Prompt.size(), line);
        return;
    }
    written_.clear();
}

std::optional<std::string> ReplyHistory::TakeReply()
{
    std::vector<std::string_view> lines;
    for (std::string_view rest = written_; !rest.empty();) {
        const std::size_t end = std::min(rest.find(LineBreak), rest.size());
        if (HoldsWords(rest.substr(0, end)))
            lines.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + LineBreak.size(), rest.size()));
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
    written_.clear();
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
    position_ = std::min(position_ + 1, replies_.size() - 1);
    return replies_[position_];
}

} // namespace game
