// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/import/ImportTestSupport.h"

#include <dirent.h>
#include <iconv.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace importtest {

// Carries a test through one round trip: build an input file in a scratch folder, run the import
// command in this process, then look at its output and the database it wrote. Inputs are byte
// strings, so re-encoding, compressing and patching a fixture can be chained before WriteBytes
// stores the result. The functions share no state but the files they are pointed at. Setup that
// goes wrong mostly throws, while a failed import comes back as a status and captured text for the
// test to judge.
testing::AssertionResult Contains(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess() << "\"" << text << "\" contains \"" << part << "\"";
    return testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}

ScratchFolder::ScratchFolder()
{
    // An unset and an empty TMPDIR both fall back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vokabo-import-test.XXXXXX";
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a writable buffer, and
    // the copied characters need their own terminating NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot create a scratch folder");
    path = name.data();
}

ScratchFolder::~ScratchFolder()
{
    // rmdir only removes an empty folder, so the files go first. unlink does not remove
    // directories: a test that makes a subfolder must remove it itself.
    for (const std::string& file : Files())
        unlink((path + "/" + file).c_str());
    rmdir(path.c_str());
}

std::vector<std::string> ScratchFolder::Files() const
{
    std::vector<std::string> names;
    // unique_ptr skips its deleter for a null pointer, so closedir is not called when opendir
    // fails.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder)
        return names;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        // The folder's own two entries are left out, as the destructor unlinks whatever is listed
        // here.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // readdir promises no order; sorting lets a test compare the list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Fixture(const std::string& name)
{
    return std::string(VOKABO_IMPORT_FIXTURES) + "/" + name;
}

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, without an exception.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

std::string ToEucJp(const std::string& utf8)
{
    return ToEncoding(utf8, "EUC-JP");
}

std::string ToEncoding(const std::string& utf8, const char* encoding)
{
    const std::unique_ptr<void, int (*)(iconv_t)> cd(iconv_open(encoding, "UTF-8"), iconv_close);
    // The spare room is cut off below. For 日本, 6 bytes of UTF-8, the buffer is 28 bytes; EUC-JP
    // fills 4 and leaves outLeft at 24, so the result is resized to 28 - 24 = 4.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        throw std::runtime_error(std::string("fixture text has no ") + encoding + " form");
    out.resize(out.size() - outLeft);
    return out;
}

std::string Gzip(const std::string& bytes)
{
    z_stream stream{};
    // 15 + 16: a gzip header and trailer, as gzip(1) writes them.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound depends on the settings made by deflateInit2, so it comes after it. A buffer of
    // that size lets the single deflate call below finish the stream.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so that the throw does not leak zlib's state.
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The test
    // therefore runs on, and the check below keeps npos away from replace, which would throw.
    EXPECT_NE(at, std::string::npos) << "fixture text lacks: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

CommandResult RunImport(const std::vector<std::string>& arguments, bool onTerminal)
{
    std::vector<std::string> words = {"vokabo-import"};
    // The rank's signals come from the files a test names, never from the
    // machine's packages, which a test cannot count on and which would cost
    // every import half a second.
    for (const char* option : {"--ipadic", "--kanjidic", "--wordnet", "--skk"}) {
        // rfind from position 0 is a prefix test: "--skk=file" counts as naming --skk, and then no
        // empty "--skk=" is added.
        const bool named = std::any_of(arguments.begin(), arguments.end(),
                                       [option](const std::string& a) { return a.rfind(option, 0) == 0; });
        if (!named)
            words.push_back(std::string(option) + "=");
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, so nothing may be added to `words` from
    // here on.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // Ends the array as main's argv ends; the count passed below leaves it out.
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.status = dictimport::RunImportCommand(static_cast<int>(words.size()), argv.data(), out, err, onTerminal);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::vector<std::string> Rows(const std::string& database, const std::string& sql)
{
    // Read-only, so a mistyped path is not turned into a new, empty database.
    const dictimport::SqliteConnection db = dictimport::OpenSqlite(database, SQLITE_OPEN_READONLY);
    dictimport::Statement query(db.get(), sql);
    std::vector<std::string> rows;
    while (query.NextRow()) {
        std::string row;
        for (int column = 0; column < query.ColumnCount(); ++column)
            row += (column > 0 ? "|" : "") + query.Text(column);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ProgressRows(const std::string& database)
{
    // Sorted by reading and gloss and without the id, so lists taken before and after an update
    // compare even if ids differ. A word with two readings gives two rows.
    return Rows(database, "SELECT h.hirakata, (SELECT english FROM english WHERE main_id = m.id ORDER BY rowid "
                          "LIMIT 1), m.frequency_id, m.nbview FROM main m "
                          "JOIN hirakata h ON h.main_id = m.id ORDER BY 1, 2");
}

void Execute(const std::string& database, const std::string& sql)
{
    const dictimport::SqliteConnection db =
        dictimport::OpenSqlite(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    dictimport::Exec(db.get(), sql);
}

} // namespace importtest
