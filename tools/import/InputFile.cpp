// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/InputFile.h"

#include "tools/import/DictionaryWord.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dictimport {
namespace {

// Reads a dictionary file through zlib and hands out its content in blocks or line by line.
// LineReader::Next cuts lines from its own buffer and refills it through InputFile::Read, which
// first serves the bytes Start has set aside and then takes fresh ones from ReadContent. Start and
// Read share one forward-moving stream, so what Start peeks at must be kept for Read to deliver.
constexpr unsigned gzipBufferBytes = 256 * 1024;
constexpr std::size_t startBytes = 4096;
constexpr std::size_t lineChunkBytes = 256 * 1024;

std::string SystemError(const std::string& path, int errnum)
{
    return path + ": " + std::strerror(errnum);
}

} // namespace

InputFile::InputFile(const std::string& filePath) : path(filePath)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        throw ImportError(SystemError(path, errno));
    if (S_ISDIR(info.st_mode))
        throw ImportError(path + ": is a folder, not a dictionary file");
    sizeOnDisk = static_cast<std::uint64_t>(info.st_size);
    gz.reset(gzopen(path.c_str(), "rb"));
    if (!gz)
        throw ImportError(SystemError(path, errno ? errno : ENOMEM));
    // zlib takes a new buffer size only before the first read, so this has to stay ahead of Start
    // and Read.
    gzbuffer(gz.get(), gzipBufferBytes);
}

const std::string& InputFile::Start()
{
    if (!startTaken) {
        start.resize(startBytes);
        start.resize(ReadContent(start.data(), start.size()));
        startTaken = true;
    }
    return start;
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    Start();
    std::size_t n = 0;
    if (startConsumed < start.size()) {
        n = std::min(size, start.size() - startConsumed);
        std::memcpy(buffer, start.data() + startConsumed, n);
        startConsumed += n;
    } else {
        n = ReadContent(buffer, size);
        // Only a short count from the stream marks the end; a short count from the set-aside bytes
        // does not. A 100-byte file gives 100 bytes first, and the next call gets 0 and sets
        // reachedEnd.
        reachedEnd = reachedEnd || n < size;
    }
    lineEnds += static_cast<std::uint64_t>(std::count(buffer, buffer + n, '\n'));
    if (n > 0)
        inLine = buffer[n - 1] != '\n';
    return n;
}

std::size_t InputFile::ReadContent(char* buffer, std::size_t size)
{
    std::size_t total = 0;
    while (total < size) {
        // FailRead reports errno for Z_ERRNO, so a value left by an earlier call is cleared.
        errno = 0;
        const int n = gzread(gz.get(), buffer + total, static_cast<unsigned>(size - total));
        int errnum = Z_OK;
        const char* text = gzerror(gz.get(), &errnum);
        // zlib reports a stream cut short as Z_BUF_ERROR and otherwise
        // carries on, since a file being written may still grow.
        if (n < 0 || (errnum != Z_OK && errnum != Z_STREAM_END))
            FailRead(text, errnum);
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    return total;
}

void InputFile::FailRead(const char* zlibText, int errnum) const
{
    if (errnum == Z_ERRNO)
        throw ImportError(SystemError(path, errno));
    if (errnum == Z_BUF_ERROR)
        throw ImportError(path + ": the compressed file is truncated (" + zlibText + ")");
    throw ImportError(path + ": the compressed file is damaged (" + zlibText + ")");
}

std::uint64_t InputFile::BytesConsumed() const
{
    // gzoffset counts bytes in the file as stored, compressed or not, so the result compares with
    // sizeOnDisk.
    const z_off_t offset = gzoffset(gz.get());
    return offset < 0 ? 0 : static_cast<std::uint64_t>(offset);
}

bool LineReader::Next(std::string& line)
{
    for (;;) {
        const std::size_t end = buffer.find('\n', position);
        if (end != std::string::npos || (atEnd && position < buffer.size())) {
            const std::size_t stop = end == std::string::npos ? buffer.size() : end;
            line.assign(buffer, position, stop - position);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // After a last line without a line end this is one past the buffer's size, which the
            // test against buffer.size() above allows for.
            position = stop + 1;
            ++lineNumber;
            return true;
        }
        if (atEnd || !Fill())
            return false;
    }
}

bool LineReader::Fill()
{
    buffer.erase(0, position);
    position = 0;
    const std::size_t kept = buffer.size();
    buffer.resize(kept + lineChunkBytes);
    const std::size_t n = input.Read(buffer.data() + kept, lineChunkBytes);
    buffer.resize(kept + n);
    if (n == 0)
        atEnd = true;
    // Leftover bytes at the end count as success, so Next loops once more and returns them as the
    // last line.
    return n > 0 || kept > 0;
}

} // namespace dictimport
