/*
 * An output stream over a file descriptor. Characters gather in the buffer's array, and overflow,
 * xsputn and sync pass it on through Written, which turns a failed write into an exception.
 */
#include "tools/roommap/standard_output.h"

#include "runtime/errors.h"
#include "runtime/write_all.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace roommap {

StandardOutput::Buffer::Buffer(int descriptor) : descriptor_(descriptor)
{
    setp(held_.data(), held_.data() + held_.size());
}

bool StandardOutput::Buffer::WriteHeld()
{
    const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const bool whole = runtime::WriteAll(descriptor_, bytes) == bytes.size();
    // Emptied even after a failure, so the destructor does not send the same bytes again.
    setp(held_.data(), held_.data() + held_.size());
    return whole;
}

void StandardOutput::Buffer::Written()
{
    if (!WriteHeld())
        throw runtime::InOutError("cannot write the output: " + runtime::SystemReason(errno), errno);
}

StandardOutput::Buffer::int_type StandardOutput::Buffer::overflow(int_type character)
{
    Written();
    // With eof there is no character to store, only the flush; not_eof keeps the result from
    // reading as failure.
    if (!traits_type::eq_int_type(character, traits_type::eof()))
        sputc(traits_type::to_char_type(character));
    return traits_type::not_eof(character);
}

std::streamsize StandardOutput::Buffer::xsputn(const char_type* bytes, std::streamsize count)
{
    for (std::streamsize done = 0; done < count;) {
        if (pptr() == epptr())
            Written();
        // At most 65536, which fits the int that pbump takes.
        const std::streamsize piece = std::min<std::streamsize>(count - done, epptr() - pptr());
        traits_type::copy(pptr(), bytes + done, static_cast<std::size_t>(piece));
        pbump(static_cast<int>(piece));
        done += piece;
    }
    return count;
}

int StandardOutput::Buffer::sync()
{
    Written();
    return 0;
}

StandardOutput::StandardOutput(int descriptor) : std::ostream(nullptr), buffer_(descriptor)
{
    // The base is built before buffer_, hence with no buffer and badbit set. Setting the buffer
    // clears that bit; asking for exceptions first would throw at once.
    rdbuf(&buffer_);
    // The buffer's own error, with its reason, reaches the one printing.
    exceptions(std::ios::badbit);
}

StandardOutput::~StandardOutput()
{
    // Flush beforehand to learn of a failure, as the result is dropped here.
    buffer_.WriteHeld();
}

} // namespace roommap
