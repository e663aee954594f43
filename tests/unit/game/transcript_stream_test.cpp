// The transcript stream as a text file sees it: UTF-8, line feeds, no control
// character, alongside the other viewers of the log; and Save Transcript's file.
#include "game/core/transcript_file.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/unit/game/game_fixture.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace game::fixtures {
namespace {

TEST(TextLines, AreUtf8WithLineFeedsAndNoControlCharacter)
{
    struct Case {
        std::string Log;
        std::string File;
    };
    // In "\r\r\n" only the second CR belongs to the break, so the first becomes "?". The nul case
    // states its length of 6, as a plain literal would end at the nul.
    const Case cases[] = {
        {"A\r\n", "A\n"},
        {"A\r\n\r\nB\r\n", "A\n\nB\n"},
        {"\xE8\x8A\xFF\r\n", "\xC4\x8D\xC5\xA0\xCB\x99\n"},
        {"lone\rCR\r\nlone\nLF\r\n", "lone?CR\nlone\nLF\n"},
        {"CR before\r\r\n", "CR before?\n"},
        {"open", "open"},
        {std::string("nul\0\r\n", 6), "nul?\n"},
        {"\x1B]0;title\a\x1B[2J\x7F\x81\tend\r\n", "?]0;title??[2J??\tend\n"},
    };
    for (const Case& c : cases) {
        std::string file;
        TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { file += bytes; });
        StatusLog log;
        log.AddViewer(&stream);
        log.AppendLogText(c.Log);
        // The stream holds back the last line, since the log may still replace it. Without the
        // flush "open" would not reach the file.
        stream.Flush();
        EXPECT_EQ(file, c.File) << c.Log;
    }
}

TEST(TextLines, EachFreshTranscriptStartsWithAMarkingLine)
{
    std::string file;
    TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { file += bytes; });
    StatusLog log;
    log.AddViewer(&stream);
    // Clearing a log that is already empty still counts as a fresh transcript and brings the mark.
    log.ClearLog();
    log.AddLogLine("A");
    // Appended without a break, so the next mark has to supply the line feed that ends the
    // prompt's line.
    log.AppendLogText(Prompt);
    log.ClearLog();
    log.AddLogLine("B");
    stream.Flush();
    EXPECT_EQ(file, "-- New game --\nA\n" + Prompt + "\n-- New game --\nB\n");
}

// Each viewer sees every change from the moment it is added until it is removed,
// whatever the others do.
TEST(SeveralViewers, EachSeesItsOwnPartOfTheLog)
{
    StatusLog log;
    LogMirror mirror;
    std::string printed;
    std::string written;
    TranscriptStream printer([&](std::string_view bytes) { printed += bytes; });
    TranscriptStream file = TextTranscriptStream([&](std::string_view bytes) { written += bytes; });
    log.AddViewer(&mirror);
    log.AddViewer(&printer);
    log.AddLogLine("A");
    // The stream is not given the text already in the log, so "A" is missing from what it writes.
    log.AddViewer(&file);
    log.AddLogLine(Prompt);
    log.SetLastLogLine(Prompt + "look");
    log.AddLogLine("");
    // Removed before the clear, so neither a mark nor "B" reaches this stream. The empty line it
    // was told of before still belongs to its text.
    log.RemoveViewer(&file);
    log.ClearLog();
    log.AddLogLine("B");
    printer.Flush();
    file.Flush();
    EXPECT_EQ(mirror.Text, log.GetLogText());
    EXPECT_EQ(printed, "A\r\n" + Prompt + "look\r\n\r\n\fB\r\n");
    EXPECT_EQ(written, Prompt + "look\n\n");
}

// A stream of a log reads its held line from the log instead of copying it; what
// it prints must be byte for byte what a stream that copies prints, and on a
// pipe exactly the log's text, page by page, whatever the log is told.
TEST(StreamOfALog, PrintsWhatACopyingStreamPrints)
{
    // Longer than one piece, so that a held line has to be handed on in several parts.
    const std::string longLine(TranscriptStream::PieceBytes + 7, 'x');
    const std::vector<std::string> pieces = {"A", "\r", "\n", "\r\n", Prompt, "", "long " + longLine + "\r",
                                             "\r\nD\r\n"};
    std::mt19937 random(33);
    for (int run = 0; run < 300; ++run) {
        // Every third run also uses the calls meant for a terminal. The other runs act as a pipe,
        // where the output can be compared with the log itself.
        const bool terminal = run % 3 == 0;
        StatusLog log;
        std::string copied;
        std::string read;
        // Brackets set a note apart from log bytes: a note "A" is recorded as "[A]", so a note
        // that is lost or misplaced shows in the comparison.
        TranscriptStream copying([&](std::string_view bytes) { copied += bytes; }, {},
                                 [&](std::string_view note) { copied += "[" + std::string(note) + "]"; });
        TranscriptStream reading(log, [&](std::string_view bytes) { read += bytes; }, {},
                                 [&](std::string_view note) { read += "[" + std::string(note) + "]"; });
        log.AddViewer(&copying);
        log.AddViewer(&reading);
        std::string pages;
        for (int step = 0; step < 16; ++step) {
            const std::string& piece = pieces[random() % pieces.size()];
            switch (random() % 8) {
            case 0:
                // The text has to be taken before the clear empties the log. The form feed is what
                // a raw stream prints for a clear, so "A", a clear and "B" must give
                // "A\r\n\fB\r\n".
                pages += log.GetLogText() + "\f";
                log.ClearLog();
                break;
            case 7:
                // A note lands among the log's lines; the pipe's text below is the log's alone.
                if (terminal)
                    log.AddTranscriptNote(piece);
                break;
            case 1: log.AddLogLine(piece); break;
            case 2: log.SetLastLogLine(log.GetLastLogLine() + piece); break;
            case 3:
                if (terminal) {
                    // These calls go to a stream directly and not through the log, so both streams
                    // must get the same ones or their outputs could not be compared.
                    for (TranscriptStream* stream : {&copying, &reading}) {
                        stream->ShowHeldLine();
                        stream->TypedOnScreen(piece);
                    }
                }
                break;
            default: log.AppendLogText(piece); break;
            }
        }
        copying.Flush();
        reading.Flush();
        ASSERT_EQ(read, copied) << "run " << run;
        // On a terminal the prompt can be shown again, the echo is left out and notes are mixed
        // in, so there the output need not equal the log's text.
        if (!terminal) {
            ASSERT_EQ(read, pages + log.GetLogText()) << "run " << run;
        }
    }
}

// However long a line, a sink is handed it in pieces of bounded size, in order,
// with a CR LF that falls between two pieces kept whole.
TEST(StreamPieces, ALongLineReachesTheSinkInBoundedPieces)
{
    // With 3 * PieceBytes - 1 letters in front, the CR would be the last byte of the third full
    // piece and the LF the first of the fourth, which is the cut under test.
    const std::string line = std::string(3 * TranscriptStream::PieceBytes - 1, 'd') + "\r\n" + "tail";
    StatusLog log;
    // Each piece is kept as a string of its own, so that its size can be checked before the pieces
    // are joined.
    std::vector<std::string> copiedPieces;
    std::vector<std::string> readPieces;
    std::vector<std::string> textPieces;
    TranscriptStream copying([&](std::string_view bytes) { copiedPieces.emplace_back(bytes); });
    TranscriptStream reading(log, [&](std::string_view bytes) { readPieces.emplace_back(bytes); });
    TranscriptStream text = TextTranscriptStream(log, [&](std::string_view bytes) { textPieces.emplace_back(bytes); });
    for (TranscriptStream* stream : {&copying, &reading, &text})
        log.AddViewer(stream);
    log.AppendLogText(line);
    // The appended text ends in the open line "tail", so this empty line only adds its break. The
    // prompt then follows an ended line and gets a break of its own.
    log.AddLogLine("");
    log.AddLogLine(Prompt);
    for (TranscriptStream* stream : {&copying, &reading, &text})
        stream->Flush();
    const std::string expected = line + "\r\n" + Prompt + "\r\n";
    const std::string expectedText = std::string(3 * TranscriptStream::PieceBytes - 1, 'd') + "\ntail\n" + Prompt + "\n";
    for (const auto& [pieces, whole] : {std::pair{&copiedPieces, &expected}, {&readPieces, &expected},
                                        {&textPieces, &expectedText}}) {
        std::string joined;
        for (const std::string& piece : *pieces) {
            EXPECT_LE(piece.size(), TranscriptStream::PieceBytes);
            joined += piece;
        }
        EXPECT_EQ(joined, *whole);
    }
}

// The text of a run of plain bytes comes a word at a time; it must be the text
// of the same bytes taken one by one, wherever a byte that needs converting
// stands in the word.
TEST(TextLines, PlainRunsConvertAsTheirBytesOneByOne)
{
    for (int value = 0; value < 256; ++value) {
        for (std::size_t at = 0; at < 40; ++at) {
            // The tested byte reaches index 39 and its neighbour index 40, so the last byte is
            // always a plain "a" and no CR is left waiting at the end.
            std::string bytes(42, 'a');
            bytes[at] = static_cast<char>(value);
            // At odd places an LF follows, at even ones a letter, so the value 13 is tried both as
            // part of a line break and as a lone CR.
            bytes[at + 1] = at % 2 ? '\n' : 'z';
            // A converter remembers a CR between calls. So the single bytes all go through one
            // object, and each string starts with a fresh pair.
            TranscriptText whole;
            TranscriptText byByte;
            std::string oneByOne;
            for (char byte : bytes)
                oneByOne += byByte.FromGame(std::string_view(&byte, 1));
            ASSERT_EQ(whole.FromGame(bytes), oneByOne) << "byte " << value << " at " << at;
        }
    }
}

// A note stands after the line that was last when it came, as a line of its own,
// in a live transcript and in one retold from the log alike; the log's own bytes,
// and a stream without a place for notes, never hold it.
struct NoteCase {
    const char* Name;
    // Runs on a log that has just been cleared, with both streams already watching.
    std::function<void(StatusLog&)> Script;
    std::string Text; // the transcript's text after a fresh start
};

class TranscriptNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(TranscriptNotes, StandAfterTheLineTheyFollow)
{
    StatusLog log;
    std::string live;
    std::string bytes;
    TranscriptStream text = TextTranscriptStream([&](std::string_view piece) { live += piece; });
    // Made without a receiver for notes, so its output must be the log's own bytes.
    TranscriptStream raw([&](std::string_view piece) { bytes += piece; });
    log.AddViewer(&text);
    log.AddViewer(&raw);
    // The clear comes after the streams are added, which is why the live text starts with the mark
    // and the raw bytes with a form feed.
    log.ClearLog();
    GetParam().Script(log);
    text.Flush();
    raw.Flush();
    EXPECT_EQ(live, "-- New game --\n" + GetParam().Text);
    EXPECT_EQ(bytes, "\f" + log.GetLogText());

    std::string retold;
    TranscriptStream again = TextTranscriptStream([&](std::string_view piece) { retold += piece; });
    // This stream is no viewer and saw none of the changes. Retell has to rebuild the same text
    // from the log and its notes, without the mark, since no clear is retold.
    log.Retell(again);
    again.Flush();
    EXPECT_EQ(retold, GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Logs, TranscriptNotes,
    testing::Values(
        NoteCase{"AfterAPromptBeforeWhatFollows",
            [](StatusLog& log) {
                log.AddLogLine(Prompt);
                log.AddTranscriptNote("-- N --");
                log.AddLogLine("Reply");
            },
            Prompt + "\n-- N --\nReply\n"},
        NoteCase{"AfterAnOpenLineThatEndsLater",
            [](StatusLog& log) {
                log.AppendLogText("A\r\nopen");
                log.AddTranscriptNote("-- N --");
                // The note came while the line read "open". It waits until " still" and the break
                // have ended that line, and then stands before "B".
                log.AppendLogText(" still\r\nB\r\n");
            },
            "A\nopen still\n-- N --\nB\n"},
        NoteCase{"WithTheLineThatReplacedItsLine",
            [](StatusLog& log) {
                log.AddLogLine(Prompt);
                log.AddTranscriptNote("-- N --");
                // The note belongs to the line's place and not to its wording, so it follows the
                // replaced line.
                log.SetLastLogLine(Prompt + "look");
                log.AddLogLine("");
            },
            Prompt + "look\n-- N --\n\n"},
        NoteCase{"FirstInAnEmptyLog",
            [](StatusLog& log) {
                // There is no line to follow yet, so the notes open the transcript in the order
                // they came.
                log.AddTranscriptNote("-- N --");
                log.AddTranscriptNote("-- M --");
                log.AddLogLine("A");
            },
            "-- N --\n-- M --\nA\n"},
        NoteCase{"AfterTheLastLineAtTheEnd",
            [](StatusLog& log) {
                log.AddLogLine("A");
                log.AppendLogText("open");
                // The line is still open at the end, so the transcript ends it with a line feed
                // before the notes, though the log has no break there.
                log.AddTranscriptNote("-- N --");
                log.AddTranscriptNote("-- M --");
            },
            "A\nopen\n-- N --\n-- M --\n"},
        NoteCase{"BeforeSeveralLinesAppendedAtOnce",
            [](StatusLog& log) {
                log.AddLogLine("A");
                log.AddTranscriptNote("-- N --");
                // Both lines arrive in one append, yet the first note must come before "B" and not
                // after "C".
                log.AppendLogText("B\r\nC\r\n");
                log.AddTranscriptNote("-- M --");
                log.AddLogLine("D");
            },
            "A\n-- N --\nB\nC\n-- M --\nD\n"}),
    test_support::CaseName());

TEST(TranscriptNotes, GoWithTheLogThatHeldThem)
{
    StatusLog log;
    log.AddLogLine("A");
    log.AddTranscriptNote("-- N --");
    // Makes sure there is a note to lose; otherwise the check after the clear would prove nothing.
    ASSERT_EQ(log.TranscriptNotes().size(), 1u);
    log.ClearLog();
    EXPECT_TRUE(log.TranscriptNotes().empty());
    log.AddLogLine("B");
    log.AddTranscriptNote("-- M --");
    // "other" does not begin with the present "B\r\n", so this replaces the log instead of
    // extending it, and the note goes with the old text.
    log.SetLogText("other");
    EXPECT_TRUE(log.TranscriptNotes().empty());
}

class SavingATranscript : public GameTest {};

TEST_F(SavingATranscript, WritesTheWholeLogAsUtf8Lines)
{
    // The description holds a letter outside ASCII, an escape sequence and a bell. The file must
    // show them converted, while the log, checked at the end, keeps the raw bytes.
    Play({{.Description = "Hall \xE8\x1B[2J\a", .East = 2}, {"End"}});
    Type("go west");
    host.FileToChoose = folder.File("transcript.txt");
    game->SaveTranscriptChosen();
    EXPECT_EQ(ReadFile(folder.File("transcript.txt")),
              "Quorrin V1.0\n\nHall \xC4\x8D?[2J?\nAvailable exits: EAST\n\n" + Prompt + "go west\n\n"
                  + "You can't go to the west.\n\n" + Prompt + "\n");
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(LogText(), Opening(Lines({"Hall \xE8\x1B[2J\a", "Available exits: EAST", "", Prompt + "go west", "",
                                        "You can't go to the west.", "", Prompt})));
}

TEST_F(SavingATranscript, FailureIsReportedAndKeepsTheOldFile)
{
    Play(ThreeRooms);
    // The old content is there to show that a save which fails leaves the file as it was.
    WriteFile(folder.File("transcript.txt"), "old");
    host.FileToChoose = folder.File("transcript.txt");
    host.SavedFiles.FailWrites({.FailCommit = true});
    game->SaveTranscriptChosen();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(ReadFile(folder.File("transcript.txt")), "old");

    // Lifts the arranged failure, so that the second error can come only from the folder that does
    // not exist.
    host.SavedFiles.Clear();
    host.FileToChoose = folder.File("no such folder/transcript.txt");
    game->SaveTranscriptChosen();
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_TRUE(host.Errors.back().starts_with("Cannot create file \"" + runtime::FullPath(*host.FileToChoose) + "\""))
        << host.Errors.back();
}

TEST_F(SavingATranscript, CancelledChooserWritesNothingAndAGameIsNotNeeded)
{
    WriteMap({});
    WriteControls(StandardKeywords);
    Start();
    const std::string before = LogText();
    // No file has been set for the chooser, which stands for a cancelled choice. The count of
    // calls shows that it was asked all the same.
    game->SaveTranscriptChosen();
    EXPECT_EQ(host.ChooserCalls, 1);
    host.FileToChoose = folder.File("why.txt");
    game->SaveTranscriptChosen();
    // Cutting off the final CR LF and adding one line feed gives the file's text only because this
    // log is a single ended line of plain characters.
    EXPECT_EQ(ReadFile(folder.File("why.txt")), before.substr(0, before.size() - 2) + "\n");
    EXPECT_EQ(LogText(), before);
}

} // namespace
} // namespace game::fixtures
