// SPDX-License-Identifier: GPL-3.0-or-later
// A dictionary file opened for reading, gzip-compressed or not: zlib reads
// plain files through unchanged, so both formats come in either form.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>

namespace dictimport {

class InputFile {
public:
    // Throws ImportError when the file cannot be opened.
    explicit InputFile(const std::string& path);

    const std::string& Path() const { return path; }
    // Up to `size` bytes of the content; 0 only at its end. A truncated or
    // damaged gzip stream and read errors throw ImportError.
    std::size_t Read(char* buffer, std::size_t size);
    // The first bytes of the content, without consuming them (fewer when
    // the content is shorter).
    const std::string& Start();

    // For the progress bar: bytes of the file on disk, and how far into
    // them reading has come.
    std::uint64_t SizeOnDisk() const { return sizeOnDisk; }
    std::uint64_t BytesConsumed() const;
    // Whether a read has come to the end of the content.
    bool AtEnd() const { return reachedEnd; }
    // Line ends read so far, and the number of the line being read.
    std::uint64_t LineEndsRead() const { return lineEnds; }
    std::uint64_t LastLineRead() const { return lineEnds + (inLine ? 1 : 0); }

private:
    struct GzCloser {
        void operator()(gzFile_s* file) const { gzclose(file); }
    };
    std::size_t ReadContent(char* buffer, std::size_t size);
    [[noreturn]] void FailRead(const char* zlibText, int errnum) const;

    std::string path;
    std::unique_ptr<gzFile_s, GzCloser> gz;
    std::uint64_t sizeOnDisk = 0;
    std::string start;
    bool startTaken = false;
    std::size_t startConsumed = 0;
    bool reachedEnd = false;
    std::uint64_t lineEnds = 0;
    bool inLine = false;  // the last byte read was not a line end
};

// Splits the content into lines, without the line ends ("\n" or "\r\n").
class LineReader {
public:
    explicit LineReader(InputFile& input) : input(input) {}
    bool Next(std::string& line);
    // 1-based number of the line returned last.
    std::uint64_t LineNumber() const { return lineNumber; }

private:
    bool Fill();

    InputFile& input;
    std::string buffer;
    std::size_t position = 0;
    bool atEnd = false;
    std::uint64_t lineNumber = 0;
};

} // namespace dictimport
