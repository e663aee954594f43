#pragma once
// A game host for tests, fuzz targets and benchmarks: it answers questions from
// a list (or a source of answers), hands out one chosen file, saves through
// files that fail once armed, and records everything the game asked of it.

#include "game/core/game_host.h"
#include "tests/support/failing_files.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class RecordingHost final : public game::GameHost {
public:
    bool AskYesNo(const runtime::AnsiText& question) override;
    void EndApplication() override { ++EndRequests; }
    std::optional<std::string> ChooseFileToOpen() override { return Chosen(); }
    std::optional<std::string> ChooseFileToSave() override { return Chosen(); }
    void ReportError(const std::string& utf8Message) override { Errors.push_back(utf8Message); }
    void CommandAnswered() override { Calls.push_back("answered"); }
    bool ChecksEndOfGameLater() const override { return ChecksLater; }
    const runtime::FileSystem& Files() const override { return SavedFiles; }

    std::deque<bool> Answers;
    std::function<bool()> NextAnswer; // asked once Answers has run out; without it, No
    std::vector<std::string> Questions; // their bytes in the code page
    std::vector<std::string> Errors;
    std::vector<std::string> Calls; // "answered" and the questions, in order
    std::optional<std::string> FileToChoose;
    FailingFiles SavedFiles;
    int ChooserCalls = 0;
    int EndRequests = 0;
    bool ChecksLater = false; // as a web page does

private:
    std::optional<std::string> Chosen()
    {
        ++ChooserCalls;
        return FileToChoose;
    }
};

} // namespace test_support
