#include "atomic_file.h"

#include "errors.h"

#include <QSaveFile>

#include <cstring>
#include <optional>

namespace runtime {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

std::optional<WriteFaults>& InjectedFaults()
{
    static std::optional<WriteFaults> faults;
    return faults;
}

std::string ReasonOf(const QSaveFile& file)
{
    return file.errorString().toStdString();
}

} // namespace

void InjectWriteFaults(const WriteFaults& faults)
{
    InjectedFaults() = faults;
}

void ClearWriteFaults()
{
    InjectedFaults().reset();
}

AtomicFile::AtomicFile(std::string fileName)
    : fileName_(std::move(fileName)),
      file_(std::make_unique<QSaveFile>(QString::fromStdString(fileName_)))
{
    const auto& faults = InjectedFaults();
    if (faults && faults->FailCreate)
        throw InOutError::CannotCreate(fileName_, "Injected failure");
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw InOutError::CannotCreate(fileName_, ReasonOf(*file_));
    buffer_.reserve(BufferSize);
}

// QSaveFile discards an uncommitted temporary when it is destroyed.
AtomicFile::~AtomicFile() = default;

std::size_t AtomicFile::BlockWrite(const void* data, std::size_t count)
{
    const int transfer = transfers_++;
    const auto& faults = InjectedFaults();
    if (faults && faults->FailingTransfer == transfer)
        throw InOutError::CannotWrite(fileName_, "Injected failure");
    if (faults && faults->ShortTransfer == transfer)
        count /= 2;

    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + count > BufferSize)
        Flush();
    if (count >= BufferSize) {
        if (file_->write(bytes, static_cast<qint64>(count)) != static_cast<qint64>(count))
            throw InOutError::CannotWrite(fileName_, ReasonOf(*file_));
    } else {
        buffer_.insert(buffer_.end(), bytes, bytes + count);
    }
    return count;
}

void AtomicFile::Flush()
{
    if (buffer_.empty())
        return;
    qint64 size = static_cast<qint64>(buffer_.size());
    if (file_->write(buffer_.data(), size) != size)
        throw InOutError::CannotWrite(fileName_, ReasonOf(*file_));
    buffer_.clear();
}

void AtomicFile::Commit()
{
    Flush();
    const auto& faults = InjectedFaults();
    if (faults && faults->FailCommit) {
        file_->cancelWriting();
        file_->commit();
        throw InOutError::CannotWrite(fileName_, "Injected failure");
    }
    if (!file_->commit())
        throw InOutError::CannotWrite(fileName_, ReasonOf(*file_));
}

} // namespace runtime
