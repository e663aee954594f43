/*
 * Records a question in both Questions and Calls before choosing its answer, so even one answered
 * by the default No is seen.
 */
#include "tests/support/recording_host.h"

namespace test_support {

bool RecordingHost::AskYesNo(const runtime::AnsiText& question)
{
    Questions.push_back(question.Bytes());
    Calls.push_back(question.Bytes());
    if (Answers.empty())
        return NextAnswer ? NextAnswer() : false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

} // namespace test_support
