#pragma once
// What the verbs print, on its way to standard output: held in a buffer and
// written out whole. A write the system fails is thrown, with its reason, out
// of whatever was printing ("cannot write the output: No space left on
// device"), so that the message says why and the verb stops there.

#include <array>
#include <ostream>
#include <streambuf>

namespace roommap {

class StandardOutput final : public std::ostream {
public:
    explicit StandardOutput(int descriptor);
    // What is held and can still be written is written; a failure is not thrown from here.
    ~StandardOutput() override;

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(int descriptor);
        // Writes what is held; false when the system fails, with its errno.
        bool WriteHeld();

    protected:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char_type* bytes, std::streamsize count) override;
        int sync() override;

    private:
        void Written(); // throws runtime::InOutError when WriteHeld fails

        int descriptor_;
        std::array<char, 64 * 1024> held_;
    };

    Buffer buffer_;
};

} // namespace roommap
