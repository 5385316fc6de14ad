// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/ImportCommand.h"

#include "tools/import/Edict.h"
#include "tools/import/Jmdict.h"
#include "tools/import/KanjiTables.h"
#include "tools/import/KeepProgress.h"
#include "tools/import/ProgressBar.h"
#include "tools/import/KeptDeckPhase.h"
#include "tools/import/SearchIndexPhase.h"
#include "tools/import/WordKanjiPhase.h"
#include "tools/import/TargetFile.h"
#include "tools/import/WordFileWriter.h"
#include "tools/import/WordPipe.h"
#include "tools/import/WordRank.h"

#include <getopt.h>
#include <malloc.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>

#ifndef VOKABO_VERSION
// Only --version prints this; the guard lets a definition from the build take precedence.
#define VOKABO_VERSION "unknown"
#endif

namespace dictimport {
namespace {

// Starts the messages on the error stream. The help text spells the name out by itself, so a new
// name has to be entered in both places.
constexpr const char* programName = "vokabo-import";
// Enough to see what is wrong with a file; the count tells the rest.
constexpr std::uint64_t skippedLinesShown = 20;

// The options, defaults and exit numbers are typed in by hand here. They have to be kept in step
// with ParseArguments, with the default constants that Options uses, and with the exit codes that
// RunImportCommand returns.
const char* const helpText =
    "Usage: vokabo-import [OPTION]... SOURCE OUT.sqlite\n"
    "Build the word database of the vokabo flash-card trainer from a\n"
    "Japanese-English dictionary.\n"
    "\n"
    "SOURCE is EDICT (EUC-JP as in Debian's edict package, UTF-8 or Shift-JIS)\n"
    "or JMdict XML (JMdict_e), either of them plain or gzip-compressed; the\n"
    "format is told from the content. OUT.sqlite is written in full to a\n"
    "temporary file beside it and only then put in place, so a failed import\n"
    "leaves it as it was.\n"
    "\n"
    "  -k, --keep-progress=OLD.sqlite  carry what the learner has done over from\n"
    "                                  an earlier word database (it may be\n"
    "                                  OUT.sqlite): ratings, view counts, reviews,\n"
    "                                  settings, deleted words, the saved place\n"
    "  -f, --force                     replace OUT.sqlite if it exists (through a\n"
    "                                  symbolic link: the file it points to)\n"
    "      --ipadic=DIR                MeCab's IPA dictionary sources (*.csv) for\n"
    "                                  the frequency rank (default:\n"
    "                                  /usr/share/mecab/dic/ipadic; empty: none)\n"
    "      --kanjidic=FILE             KANJIDIC2 for the frequency rank and the\n"
    "                                  kanji details (default:\n"
    "                                  /usr/share/edict/kanjidic2.xml.gz; empty:\n"
    "                                  none, or those of --keep-progress's file)\n"
    "      --wordnet=DIR               WordNet's sense counts (cntlist.rev) for the\n"
    "                                  frequency rank (default: /usr/share/wordnet;\n"
    "                                  empty: none)\n"
    "      --skk=DIR                   SKK's small dictionary (SKK-JISYO.S) for the\n"
    "                                  frequency rank, with KANJIDIC2 (default:\n"
    "                                  /usr/share/skk; empty: none)\n"
    "  -q, --quiet                     no progress bar and no summary\n"
    "  -p, --progress-lines            progress as lines \"progress PERCENT WORDS\"\n"
    "                                  on standard error, for a program to show\n"
    "  -h, --help                      display this help and exit\n"
    "  -V, --version                   output version information and exit\n"
    "\n"
    "Lines or entries that cannot be read are skipped and reported; a file that\n"
    "cannot be read at all stops the import.\n"
    "\n"
    "Exit status: 0 when OUT.sqlite was written, 1 when the import failed,\n"
    "2 for wrong arguments, 130 when interrupted.\n";

// The source and target stay empty when help or version is set, because ParseArguments returns
// before it reads them.
struct Options {
    std::string source;
    std::string target;
    // Run tests whether this holds a value, not whether the text is empty: no value means that
    // nothing is carried over.
    std::optional<std::string> keepProgressFrom;
    // The four defaults are matched by position: ipadic, kanjidic, wordnet, skk.
    RankSources rankSources{defaultIpadicFolder, defaultKanjidicFile, defaultWordnetFolder, defaultSkkFolder};
    bool force = false;
    bool quiet = false;
    bool progressLines = false;
    bool help = false;
    bool version = false;
};

// Kept apart from ImportError so that RunImportCommand can answer wrong arguments with the hint to
// --help and an exit code of their own.
struct UsageError {
    std::string message;
};

// Options and the two file names may come in any order, as getopt_long by default moves the file
// names to the end of argv; the caller's array may therefore be reordered. When an option is
// repeated, the last value stands.
Options ParseArguments(int argc, char** argv)
{
    // The capitals I, J, W and S only identify long options in the switch. They are not in the
    // short option string, so "-I" is refused as unknown. The entry of zeros ends the table and
    // has to stay last.
    static const option longOptions[] = {
        {"keep-progress", required_argument, nullptr, 'k'},
        {"force", no_argument, nullptr, 'f'},
        {"ipadic", required_argument, nullptr, 'I'},
        {"kanjidic", required_argument, nullptr, 'J'},
        {"wordnet", required_argument, nullptr, 'W'},
        {"skk", required_argument, nullptr, 'S'},
        {"quiet", no_argument, nullptr, 'q'},
        {"progress-lines", no_argument, nullptr, 'p'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0}};
    Options options;
    optind = 0;  // getopt keeps state between calls; 0 starts it afresh
    // Stops getopt from printing messages of its own; errors leave as UsageError and reach the
    // stream the caller passed in.
    opterr = 0;
    // The leading ':' makes a missing argument come back as ':' instead of '?', which keeps it
    // apart from an unknown option.
    for (int c; (c = getopt_long(argc, argv, ":k:fqphV", longOptions, nullptr)) != -1;) {
        switch (c) {
        case 'k': options.keepProgressFrom = optarg; break;
        case 'f': options.force = true; break;
        case 'I': options.rankSources.ipadicFolder = optarg; break;
        case 'J': options.rankSources.kanjidicFile = optarg; break;
        case 'W': options.rankSources.wordnetFolder = optarg; break;
        case 'S': options.rankSources.skkFolder = optarg; break;
        case 'q': options.quiet = true; break;
        case 'p': options.progressLines = true; break;
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        // A missing argument can only happen at the end of the command line, and getopt has
        // already stepped past the option, so the element before optind is the option itself.
        case ':': throw UsageError{std::string("option '") + argv[optind - 1] + "' needs an argument"};
        default:
            // For an unknown short option optopt holds its letter. It is needed because in a
            // cluster such as "-fxq" optind has not moved on yet when 'x' is refused, and the
            // element before it would be the wrong one. An unknown long option leaves optopt at 0,
            // and the argument is quoted as typed.
            throw UsageError{optopt ? std::string("unknown option '-") + static_cast<char>(optopt) + "'"
                                    : std::string("unknown option '") + argv[optind - 1] + "'"};
        }
    }
    // Comes before the count of file names, so that "--help" alone is enough. An unknown option
    // beside it is still refused, since the loop has already gone through them all.
    if (options.help || options.version)
        return options;
    // What lies from optind on are the file names: for "vokabo-import a -f b" argc is 4 and optind
    // ends at 2, which leaves the two that are needed.
    if (argc - optind != 2)
        throw UsageError{argc - optind < 2 ? "SOURCE and OUT.sqlite are needed" : "too many arguments"};
    options.source = argv[optind];
    options.target = argv[optind + 1];
    return options;
}

// Turns Ctrl+C and termination into a flag that the import looks at between
// words, so that it can remove its temporary file on the way out. Atomic:
// the reading thread looks at it.
std::atomic<int> interruptSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

// Does nothing but store the number, as little else is allowed in a signal handler. A second
// signal overwrites the first, which does no harm because the readers only compare with 0.
extern "C" void OnInterrupt(int signal)
{
    interruptSignal = signal;
}

// Not an ImportError, so that an interrupted import gets its own message and exit code. Throwing
// it unwinds Run, whose local objects then clean up.
struct Interrupted {};

// Holds the signal handlers for as long as it lives and puts the former ones back at the end. All
// guards share the one flag, so two must not be alive at the same time.
class InterruptGuard {
public:
    InterruptGuard()
    {
        // Cleared before the handlers go in: a signal left from an earlier run must not stop this
        // one, and clearing it afterwards could lose one that has just arrived.
        interruptSignal = 0;
        // The empty braces leave sa_flags at 0, without SA_RESTART, so a blocking system call that
        // a signal breaks into may fail with EINTR instead of going on.
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        // The former handler of signals[i] is stored in previous[i]; the destructor relies on the
        // same index.
        for (std::size_t i = 0; i < signalCount; ++i)
            sigaction(signals[i], &action, &previous[i]);
    }
    ~InterruptGuard()
    {
        for (std::size_t i = 0; i < signalCount; ++i)
            sigaction(signals[i], &previous[i], nullptr);
    }
    // A copy would put the former handlers back while the first guard still counts on its own.
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // Static, so that callbacks can call it without having the guard at hand, from whichever
    // thread they run on.
    static void ThrowIfInterrupted()
    {
        if (interruptSignal != 0)
            throw Interrupted{};
    }

private:
    static constexpr std::size_t signalCount = 3;
    static constexpr int signals[signalCount] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous[signalCount] {};
};

enum class SourceFormat { edict, jmdict };

// The encoding has a meaning for EDICT only; for JMdict it keeps its default and is not read.
struct DetectedSource {
    SourceFormat format;
    EdictEncoding encoding = EdictEncoding::notEdict;
};

// Goes by the start of the content alone, so the name and extension of the file play no part.
DetectedSource DetectSource(InputFile& input)
{
    const std::string& start = input.Start();
    if (start.empty())
        throw ImportError(input.Path() + ": the file is empty");
    // Tested first, so DetectEdict is only asked about content that does not look like XML.
    if (LooksLikeXml(start))
        return {SourceFormat::jmdict};
    const EdictEncoding encoding = DetectEdict(start);
    if (encoding == EdictEncoding::notEdict)
        throw ImportError(input.Path() + ": neither EDICT nor JMdict XML");
    return {SourceFormat::edict, encoding};
}

// Only exactly 1 takes the singular: 0 gives "0 words".
std::string Plural(std::uint64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The line format wins over everything else: with both --quiet and --progress-lines the lines are
// still written, and only the summary is dropped. The terminal bar needs a terminal and no
// --quiet.
ProgressStyle BarStyle(const Options& options, bool errIsTerminal)
{
    if (options.progressLines)
        return ProgressStyle::lines;
    return errIsTerminal && !options.quiet ? ProgressStyle::terminal : ProgressStyle::none;
}

// Serves one import: Run fills in the format name, the rank and the kanji counts on its way, and
// the Print methods read them at the end. The skip counter and the bar are not reset, so a second
// import needs a new object.
class Import {
public:
    Import(const Options& options, std::ostream& out, std::ostream& err, bool errIsTerminal)
        : options(options), out(out), err(err), bar(err, BarStyle(options, errIsTerminal))
    {
    }

    void Run();

private:
    ReadSummary ReadInto(WordFileWriter& writer, InputFile& input, const DetectedSource& source);
    ReaderEvents Events(InputFile& input);
    void OnSkipped(const std::string& where, const std::string& why);
    void PrintSummary(const ReadSummary& read, const RowCounts& rows, const std::optional<CarryReport>& carry,
                      double seconds) const;
    void PrintRank() const;
    void PrintKanji() const;
    void WriteKanji(sqlite3* db, const SignalReading& rankSignals, std::vector<TableRows> oldKanjiTables);
    void PrintCarried(const CarryReport& carry) const;

    // Options and streams are held by reference and must outlive the object.
    const Options& options;
    std::ostream& out;
    std::ostream& err;
    ProgressBar bar;
    // Goes on counting past the limit, so it is the number of skips reported, not of messages
    // shown.
    std::uint64_t skippedShown = 0;
    std::string formatName;
    RankReport rank;
    // The kanji tables' rows and where they came from (empty: none written).
    KanjiCounts kanji;
    std::string kanjiFrom;
};

// The target is replaced only by MoveTo near the end; an exception before that leaves the finished
// part in the temporary file. The cheap checks come first, then reading, then the steps that need
// all new words in the database, and last the tables built from the completed file.
void Import::Run()
{
    const auto started = std::chrono::steady_clock::now();
    // Before the temporary file exists, so that no signal can leave it behind.
    const InterruptGuard interrupts;
    // OUT first: a wrong OUT must not cost a whole import.
    const std::string target = CheckTarget(options.target, options.force);
    if (options.force)
        SettleJournals(target);
    // Checked now so that an unusable file is noticed before the long read, though it is loaded
    // only afterwards.
    if (options.keepProgressFrom)
        CheckLearnerFile(*options.keepProgressFrom);
    InputFile input(options.source);
    const DetectedSource source = DetectSource(input);
    formatName = source.format == SourceFormat::jmdict ? "JMdict" : "EDICT";

    // The rank's files are read while the dictionary is.
    SignalReading rankSignals(options.rankSources);

    // Declared after the guard and therefore destroyed before it, so the clean-up still runs with
    // the handlers in place.
    TemporaryFile temporary(target);
    WordFileWriter writer(temporary.Path());
    const ReadSummary read = ReadInto(writer, input, source);
    // The words' texts, gathered and written, go back to the system before
    // the old file's words and the rank's tables are read.
    malloc_trim(0);
    // Stays empty without --keep-progress, and the summary then leaves its part out.
    std::optional<CarryReport> carry;
    std::vector<TableRows> oldKanjiTables;
    if (options.keepProgressFrom) {
        // OLD.sqlite may be OUT.sqlite itself: it is replaced only at the end.
        LearnerState old = LoadLearnerState(*options.keepProgressFrom);
        // Runs after the whole dictionary is read, because old words are looked up among the new
        // ones. Whether the new ids are entry numbers comes from the reader's summary.
        carry = CarryLearnerState(old, writer.Connection(), read.idsAreEntryNumbers, options.source);
        // Of the old file only its kanji tables are still wanted.
        oldKanjiTables = std::move(old.kanjiTables);
    }
    rank = WriteWordRank(writer.Connection(), rankSignals);
    WriteKanji(writer.Connection(), rankSignals, std::move(oldKanjiTables));
    const RowCounts rows = writer.Counts();
    // The steps after this one open the file by its path instead of using the writer's connection,
    // so the writer has to be done with it first.
    writer.Finish(SourceRecord{formatName, options.source, read.idsAreEntryNumbers});
    // What the words, the old file, the rank and the writer's page cache
    // took goes back to the system before the search index is built, whose
    // threads allocate in arenas of their own and would not reuse that room.
    malloc_trim(0);
    // The file is complete but for its search index, which the program
    // would otherwise build at its first search.
    BuildSearchIndexInto(temporary.Path(), [this](double done) {
        // Gives an interrupt a way out of the index build, which hands its progress to this
        // callback.
        InterruptGuard::ThrowIfInterrupted();
        bar.UpdateIndex(done);
    });
    BuildKeptDecksInto(temporary.Path());
    BuildWordKanjiInto(temporary.Path());
    bar.Finish();
    // The last look at the flag. The two builds above take no callback, so a signal that came
    // during them is acted on here; one that comes later no longer stops the import.
    InterruptGuard::ThrowIfInterrupted();
    // The whole import lies between this and the first call, time enough for another program to
    // have used the old database.
    if (options.force)
        SettleJournals(target);
    temporary.MoveTo(target, options.force);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options.quiet)
        PrintSummary(read, rows, carry, seconds);
}

// The kanji file read for the rank fills the kanji tables; without one, the
// old file's tables stay, so that a dictionary update alone keeps them.
void Import::WriteKanji(sqlite3* db, const SignalReading& rankSignals, std::vector<TableRows> oldKanjiTables)
{
    // Kanji data that was read wins, and the old tables are then dropped. Setting kanjiFrom in
    // either branch is what makes PrintKanji print its line.
    if (const auto& entries = rankSignals.Kanji()) {
        kanji = WriteKanjiTables(db, *entries);
        kanjiFrom = options.rankSources.kanjidicFile;
    } else if (!oldKanjiTables.empty()) {
        kanji = CarryKanjiTables(oldKanjiTables, db);
        // Old tables exist only if --keep-progress was given, so the optional holds a value here.
        kanjiFrom = *options.keepProgressFrom;
    }
}

// The reader runs on a second thread while the writer takes in its words. The lambda may capture
// by reference, because the call returns only with the finished summary.
ReadSummary Import::ReadInto(WordFileWriter& writer, InputFile& input, const DetectedSource& source)
{
    const ReaderEvents events = Events(input);
    const ReadSummary read = ReadOnSecondThread(
        [&](WordSink& sink) {
            return source.format == SourceFormat::jmdict ? ReadJmdict(input, sink, events)
                                                         : ReadEdict(input, source.encoding, sink, events);
        },
        writer);
    // Ends the bar before anything is written to the same stream directly.
    bar.Finish();
    // With 25 skipped, 20 were shown one by one and this line reports the other 5.
    if (read.skipped > skippedLinesShown)
        err << programName << ": " << read.skipped - skippedLinesShown << " more skipped, not shown\n";
    // A file without a single usable word counts as a failure, so an empty database never replaces
    // the target.
    if (read.words == 0)
        throw ImportError(options.source + ": no word could be read from it");
    return read;
}

// The callbacks keep pointers to this object and to the input, so they must not be used after
// either is gone.
ReaderEvents Import::Events(InputFile& input)
{
    ReaderEvents events;
    events.skipped = [this](const std::string& where, const std::string& why) { OnSkipped(where, why); };
    // A size of 0 would divide by zero below, hence the 1. The share is right only if
    // BytesConsumed counts bytes as they lie on disk, which matters for compressed input: 5 of 10
    // million give 0.5.
    const double size = input.SizeOnDisk() > 0 ? static_cast<double>(input.SizeOnDisk()) : 1.0;
    events.progress = [this, &input, size](std::uint64_t words) {
        // Throws out of the reader through its own callback, before the bar is touched.
        InterruptGuard::ThrowIfInterrupted();
        bar.Update(words, input.BytesConsumed() / size);
    };
    return events;
}

// The old value of the counter is compared, so calls 0 to 19 give a message and the 21st is the
// first silent one. The text goes through the bar, which shares the stream.
void Import::OnSkipped(const std::string& where, const std::string& why)
{
    if (skippedShown++ < skippedLinesShown)
        bar.Note(std::string(programName) + ": " + where + ": " + why + "; skipped");
}

// Written to the output stream, while errors and progress go to the error stream. Parts with
// nothing to tell are left out.
void Import::PrintSummary(const ReadSummary& read, const RowCounts& rows, const std::optional<CarryReport>& carry,
                          double seconds) const
{
    out << "Read " << formatName << " " << options.source << ": " << Plural(read.words, "word", "words");
    if (read.joinedGroups > 0)
        out << " (" << read.joinedGroups << " of them joined from several lines, " << read.joinedReadings
            << " with several readings)";
    if (read.skipped > 0)
        out << ", " << read.skipped << " skipped";
    out << ".\n";
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    out << "Wrote " << options.target << ": " << Plural(rows.words, "word", "words") << ", "
        << Plural(rows.writtenForms, "written form", "written forms") << ", "
        << Plural(rows.readings, "reading", "readings") << ", " << Plural(rows.glosses, "gloss", "glosses")
        << ", " << Plural(rows.codes, "part-of-speech code", "part-of-speech codes") << " in " << time << ".\n";
    out << "Common words (with a priority mark): " << rows.common << ".\n";
    PrintRank();
    PrintKanji();
    // Each key pairs a code from the source with the one stored in its place; an empty second half
    // means it was left out. A pair "a", "b" counted 3 times prints as "a to b (3)".
    if (!rows.mappedCodes.empty()) {
        out << "Codes outside the category list:";
        const char* separator = " ";
        for (const auto& [codes, count] : rows.mappedCodes) {
            out << separator << codes.first << " "
                << (codes.second.empty() ? std::string("left out beside the word's other codes")
                                         : "to " + codes.second)
                << " (" << count << ")";
            separator = ", ";
        }
        out << ".\n";
    }
    if (carry)
        PrintCarried(*carry);
}

// Builds one sentence from the sources that were really used, not from those asked for; a source
// that failed shows up among the problems below it.
void Import::PrintRank() const
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", rank.seconds);
    out << "Frequency rank of " << Plural(rank.words, "word", "words") << " in " << time
        << ", from the priority marks, how many words contain each";
    if (rank.kanjidicUsed)
        out << ", the kanji's JLPT levels (" << options.rankSources.kanjidicFile << ")";
    if (rank.ipadicUsed)
        out << ", MeCab's IPA dictionary (" << options.rankSources.ipadicFolder << ")";
    if (rank.wordnetUsed)
        out << ", WordNet's English word counts (" << options.rankSources.wordnetFolder << ")";
    if (rank.skkUsed)
        out << ", SKK's small dictionary (" << options.rankSources.skkFolder << ")";
    out << ".\n";
    for (const std::string& problem : rank.problems)
        out << "  left out: " << problem << "\n";
}

void Import::PrintKanji() const
{
    if (kanjiFrom.empty())
        return;
    out << "Kanji details from " << kanjiFrom << ": " << Plural(kanji.characters, "kanji", "kanji") << ", "
        << Plural(kanji.meanings, "meaning", "meanings") << ", " << Plural(kanji.readings, "reading", "readings")
        << ".\n";
}

// Called only with a carry report, which exists only if --keep-progress was given; the file name
// is taken from that option.
void Import::PrintCarried(const CarryReport& carry) const
{
    out << "Progress kept from " << *options.keepProgressFrom << ", words matched "
        << (carry.byId ? "by entry number" : "by written form, reading and glosses") << ":\n";
    out << "  " << carry.carried << " of " << Plural(carry.oldWords, "word", "words")
        << " found in the new dictionary and carried over (" << carry.carriedWithProgress
        << " of them rated, viewed or reviewed);\n";
    out << "  " << Plural(carry.unmatched, "word has", "words have") << " no match in the new dictionary ("
        << carry.unmatchedWithProgress << " rated, viewed or reviewed);\n";
    out << "  " << Plural(carry.ambiguous, "word is", "words are")
        << " ambiguous and kept nothing (as close to two new words, or one new word for old words with"
           " different progress; "
        << carry.ambiguousWithProgress << " rated, viewed or reviewed)";
    for (std::size_t i = 0; i < carry.ambiguousNamed.size(); ++i)
        out << (i == 0 ? ": " : ", ") << carry.ambiguousNamed[i].name;
    // The names may be fewer than the words they stand for: 12 such words with 10 names end in ",
    // ...".
    if (carry.ambiguousWithProgress > carry.ambiguousNamed.size())
        out << ", ...";
    out << ";\n";
    out << "  " << Plural(carry.deletionsKept, "deleted word stays", "deleted words stay") << " deleted";
    if (carry.deletionsGone > 0)
        out << ", " << Plural(carry.deletionsGone, "deleted word is", "deleted words are")
            << " no longer in the dictionary";
    if (carry.deletionsAmbiguous > 0)
        out << ", " << Plural(carry.deletionsAmbiguous, "deleted word matches", "deleted words match")
            << " two new words and is kept in neither";
    out << ";\n";
    // Left out only when there were no such rows at all; if all were dropped, the line still
    // appears with 0 carried.
    if (carry.featureRowsCarried + carry.featureRowsDropped > 0)
        out << "  " << Plural(carry.featureRowsCarried, "row", "rows")
            << " of reviews, memory states and settings carried over, " << carry.featureRowsDropped
            << " of words without a match left out;\n";
    if (!carry.hadSavedWord)
        out << "  the saved place: the same deck and card number.\n";
    else if (carry.savedWordCarried)
        out << "  the saved place: the same deck and the same word.\n";
    else
        out << "  the saved place: the same deck and card number; the word on display has no match.\n";
}

} // namespace

// Turns each outcome into an exit code. Exceptions of types not listed here pass on to the caller.
int RunImportCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    // Declared outside the try blocks because the handlers below name the target.
    Options options;
    try {
        options = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        err << programName << ": " << e.message << "\nTry '" << programName << " --help' for more information.\n";
        return exitUsage;
    }
    // Wins over --version when both are given.
    if (options.help) {
        out << helpText;
        return exitSuccess;
    }
    if (options.version) {
        out << programName << " (vokabo) " << VOKABO_VERSION << "\n";
        return exitSuccess;
    }
    try {
        // The temporary object is destroyed before a handler runs, so the progress bar is gone by
        // the time an error message is written.
        Import(options, out, err, errIsTerminal).Run();
        return exitSuccess;
    } catch (const ImportError& e) {
        err << programName << ": " << e.what() << "\n";
    } catch (const SqliteError& e) {
        err << programName << ": " << options.target << ": cannot write the new database: " << e.what() << "\n";
    } catch (const Interrupted&) {
        // Holds because the flag is looked at only before MoveTo, so Interrupted cannot be thrown
        // once the target is replaced.
        err << programName << ": interrupted; " << options.target << " was not changed\n";
        return exitInterrupted;
    } catch (const std::bad_alloc&) {
        err << programName << ": out of memory\n";
    }
    // Reached from the handlers that return nothing themselves: import errors, database errors and
    // lack of memory.
    return exitFailure;
}

} // namespace dictimport
