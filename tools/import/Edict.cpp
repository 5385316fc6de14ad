// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Edict.h"

#include "tools/import/EdictTags.h"
#include "tools/import/TagNotes.h"
#include "tools/import/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

namespace dictimport {
namespace {

// Compared with decoded text, so the UTF-8 bytes serve for files in the other encodings too.
constexpr std::string_view headerHeadword = "\xE3\x80\x80\xEF\xBC\x9F\xEF\xBC\x9F\xEF\xBC\x9F /";  // "　？？？ /"
constexpr std::uint64_t progressEveryWords = 512;
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// Strips ASCII spaces only; an ideographic space stays part of the text. The result points into
// the caller's storage.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Keeps the first occurrence in its place, so the order of the list is the order of arrival.
void AddOnce(std::vector<std::string>& list, std::string item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(std::move(item));
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// "漢字;感じ(iK)" or "かな(P);カナ(カナ語)": the forms of an EDICT2 head,
// without the notes and restrictions in parentheses after each; a form
// whose notes hold "P" goes to `common` too.
std::vector<std::string> SplitForms(std::string_view text, std::vector<std::string>& common)
{
    std::vector<std::string> forms;
    std::string current;
    std::string notes;
    int depth = 0;
    auto finish = [&] {
        const std::string_view form = Trim(current);
        // Lets in one form more than maxFormsPerWord and no further: the caller can see that the
        // limit was passed, while a huge head cannot make the linear search of AddOnce ever
        // longer.
        if (!form.empty() && forms.size() <= maxFormsPerWord) {
            AddOnce(forms, std::string(form));
            // The added commas make "P" match only as a whole name: the notes "iK,P" become
            // ",iK,P,".
            if (("," + notes + ",").find(",P,") != std::string::npos)
                AddOnce(common, std::string(form));
        }
        current.clear();
        notes.clear();
    };
    // A ';' splits only outside parentheses. A ')' with nothing open is kept as text of the form,
    // and an unclosed '(' sends the rest of the head to the notes.
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (c == ';' && depth == 0)
            finish();
        else if (depth == 0)
            current += c;
        else
            notes += c;
    }
    // The last form has no ';' after it to finish it.
    finish();
    return forms;
}

// "EntL1234567" or "EntL1234567X": the JMdict entry the line came from;
// -1 for a number above the largest word id.
long long EntryNumber(std::string_view field)
{
    // Zero means the field is no entry number, and ParseEdictLine then reads it as a gloss.
    if (field.substr(0, 4) != "EntL")
        return 0;
    field.remove_prefix(4);
    if (!field.empty() && field.back() == 'X')
        field.remove_suffix(1);
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // Leading zeros are left out of the length test below, so they cannot make a small number look
    // too large.
    const std::size_t digits = field.find_first_not_of('0');
    if (digits == std::string_view::npos)
        return 0;
    // At most ten digits reach stoll, a value below 10,000,000,000, so it cannot overflow a long
    // long. The exact limit is tested after the conversion.
    if (field.size() - digits > 10)
        return -1;
    const long long number = std::stoll(std::string(field.substr(digits)));
    return number > maxWordId ? -1 : number;
}

// Gives one part more than there are separators, so an empty text gives one empty part and the
// result is never empty; DetectEdict relies on that for its first line. The parts point into
// `text`, which must outlive them.
std::vector<std::string_view> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// One "(a,b)" group at the front of a gloss. Returns false when any name in
// it is not a tag: then the parentheses belong to the gloss text.
bool TakeTagGroup(std::string_view inner, std::vector<std::string>& codes, std::vector<TagNote>& notes,
                  bool& common)
{
    // The names are checked together before one is taken, so a group with a single unknown name
    // changes neither the codes nor the notes and can be left whole in the gloss.
    const std::vector<std::string_view> names = SplitOn(inner, ',');
    if (!std::all_of(names.begin(), names.end(),
                     [](std::string_view name) { return ClassifyTag(Trim(name)) != TagKind::notATag; }))
        return false;
    for (const std::string_view raw : names) {
        const std::string_view name = Trim(raw);
        switch (ClassifyTag(name)) {
        case TagKind::partOfSpeech: AddOnce(codes, "&" + std::string(name) + ";"); break;
        case TagKind::common: common = true; break;
        // Relies on FindTagNote having an entry for a name that ClassifyTag calls a note; the
        // result is not tested for null.
        case TagKind::note: notes.push_back(*FindTagNote(name)); break;
        case TagKind::dropped:
        case TagKind::notATag: break;
        }
    }
    return true;
}

// A form or reading of a word, with what puts it in its place: common ones
// first, then the order of the file.
struct OrderedText {
    std::string text;
    std::size_t order;
    bool common;
};

// A text met again is merged, not repeated: it is common if either occurrence was, and keeps the
// earlier order. Lists built through here therefore hold no duplicates, which the count in
// WordGrouper::Add depends on.
void AddOrdered(std::vector<OrderedText>& list, const OrderedText& item)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const OrderedText& o) { return o.text == item.text; });
    if (found == list.end()) {
        list.push_back(item);
        return;
    }
    found->common = found->common || item.common;
    found->order = std::min(found->order, item.order);
}

// For example, orders 1, 2 and 3 with only the last common come out as 3, 1, 2. The list is taken
// by value so that its texts can be moved out.
std::vector<std::string> InPlace(std::vector<OrderedText> list)
{
    std::stable_sort(list.begin(), list.end(), [](const OrderedText& a, const OrderedText& b) {
        return a.common != b.common ? a.common : a.order < b.order;
    });
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (OrderedText& item : list)
        texts.push_back(std::move(item.text));
    return texts;
}

// The lines of one word.
struct WordGroup {
    std::uint64_t firstLine = 0;
    long long entryNumber = 0;
    std::vector<OrderedText> writtenForms;
    std::vector<OrderedText> readings;
    std::vector<std::string> glosses;
    std::vector<std::string> codes;
    bool common = false;
    std::uint64_t lines = 0;
    // An index into WordGrouper::groups. It is the group's own index or a smaller one, since Add
    // joins words into the earliest of them; the links therefore cannot form a loop.
    std::size_t joinedInto = 0;  // itself while it is a word of its own
};

// Gathers lines into words. A line joins every word with the same glosses
// that shares a written form or a reading with it, and so may join two
// words into one; EDICT2 lines say outright which entry they belong to.
class WordGrouper {
public:
    WordGrouper()
    {
        groups.reserve(expectedWords);
        groupByKey.reserve(2 * expectedWords);
        glossesIds.reserve(expectedWords);
    }

    // Returns false, and says why in `error`, when the word that the line
    // joins would hold more forms or readings than a word may.
    bool Add(EdictLine& line, std::uint64_t lineNumber, std::string& error);
    // Hands the words to the sink in the order of their first lines; words
    // whose id is taken go to `idTaken`, with their first line.
    void Emit(WordSink& sink, const std::function<void(std::uint64_t line, long long id)>& idTaken,
              const std::function<void(std::uint64_t words)>& added);
    bool IdsAreEntryNumbers() const { return allEntryNumbers; }
    // The words that stand on their own so far: a new group adds one, a merge takes one away, so
    // the number can fall between two lines.
    std::uint64_t Words() const { return words; }
    // This and JoinedReadings are counted in Emit and stay zero until it has run.
    std::uint64_t JoinedGroups() const { return joinedGroups; }
    std::uint64_t JoinedReadings() const { return joinedReadings; }

private:
    // About the number of words in the full EDICT; saves rehashing.
    static constexpr std::size_t expectedWords = 300000;
    std::vector<std::string> Keys(const EdictLine& line);
    std::size_t Root(std::size_t group);
    void Absorb(WordGroup& into, WordGroup& from);

    std::vector<WordGroup> groups;
    // The index may be that of a group absorbed since, so a value read from here has to go through
    // Root before use.
    std::unordered_map<std::string, std::size_t> groupByKey;
    // Each set of glosses gets a number, which keeps the keys short.
    std::unordered_map<std::string, std::uint32_t> glossesIds;
    // Runs on through forms and readings of the whole file; only the comparison of two values
    // matters, so gaps do no harm.
    std::size_t nextOrder = 0;
    std::uint64_t words = 0;
    std::uint64_t joinedGroups = 0;
    std::uint64_t joinedReadings = 0;
    // Also true while there are no words, which is why ReadEdict tests the word count beside it.
    bool allEntryNumbers = true;
};

std::vector<std::string> WordGrouper::Keys(const EdictLine& line)
{
    // Lines with the same entry number join whatever their glosses are. The '#' keeps such a key
    // apart from the "k" and "r" keys, so a numbered line never joins an unnumbered one.
    if (line.entryNumber != 0)
        return {"#" + std::to_string(line.entryNumber)};
    std::string allGlosses;
    // The closing byte after each gloss keeps the lists "a", "bc" and "ab", "c" from giving the
    // same text.
    for (const std::string& gloss : line.glosses)
        allGlosses += gloss + '\x1f';
    // The size is read before the insertion, so the first set of glosses gets 0 and the next new
    // one 1; a set already known keeps its number.
    const std::uint32_t id = glossesIds.try_emplace(std::move(allGlosses), glossesIds.size()).first->second;
    // The raw bytes of the number, not its digits. They may include zero bytes, which std::string
    // holds, and the keys never leave memory, so byte order does not matter.
    const std::string glosses(reinterpret_cast<const char*>(&id), sizeof id);
    std::vector<std::string> keys;
    // The "k" and "r" prefixes keep a written form from matching a reading spelled the same way.
    for (const std::string& form : line.writtenForms)
        keys.push_back("k" + form + '\x1d' + glosses);
    for (const std::string& reading : line.readings)
        keys.push_back("r" + reading + '\x1d' + glosses);
    return keys;
}

std::size_t WordGrouper::Root(std::size_t group)
{
    // Shortens the chain while following it, by pointing each visited group at its grandparent.
    // With 5 joined into 3 and 3 into 1, a call for 5 links it directly to 1 and returns 1.
    while (groups[group].joinedInto != group) {
        groups[group].joinedInto = groups[groups[group].joinedInto].joinedInto;
        group = groups[group].joinedInto;
    }
    return group;
}

// The two must be different groups. Glosses are not carried over: unnumbered words only meet
// through keys that contain their glosses, so theirs are equal already.
void WordGrouper::Absorb(WordGroup& into, WordGroup& from)
{
    for (const OrderedText& form : from.writtenForms)
        AddOrdered(into.writtenForms, form);
    for (const OrderedText& reading : from.readings)
        AddOrdered(into.readings, reading);
    for (std::string& code : from.codes)
        AddOnce(into.codes, std::move(code));
    into.common = into.common || from.common;
    into.lines += from.lines;
    // The absorbed group gives up its memory but keeps its slot, because groupByKey and other
    // groups refer to groups by index.
    WordGroup emptied;
    emptied.joinedInto = from.joinedInto;
    from = std::move(emptied);
}

bool WordGrouper::Add(EdictLine& line, std::uint64_t lineNumber, std::string& error)
{
    // Has to come before the glosses are moved out of the line further down.
    const std::vector<std::string> keys = Keys(line);
    // The index a new group would get. It is larger than any existing one, so it also stands for
    // "no word found" in the minimum below.
    std::size_t root = groups.size();
    std::vector<std::size_t> roots;
    for (const std::string& key : keys)
        if (const auto found = groupByKey.find(key); found != groupByKey.end()) {
            const std::size_t other = Root(found->second);
            // Several keys of the line often lead to the same word, which must be counted only
            // once in the sums below.
            if (std::find(roots.begin(), roots.end(), other) == roots.end())
                roots.push_back(other);
            root = std::min(root, other);
        }
    const bool joined = root != groups.size();
    // The limits are checked before a word is changed, so a refused line leaves the words as they
    // were.
    if (joined) {
        // The sums count shared texts repeatedly and so can only be too high. If they are within
        // the limit the true numbers are too, and the dearer exact count is skipped.
        std::size_t forms = line.writtenForms.size();
        std::size_t readings = line.readings.size();
        for (const std::size_t other : roots) {
            forms += groups[other].writtenForms.size();
            readings += groups[other].readings.size();
        }
        // Counted with repeats: exact counts only where the sum is large.
        auto distinct = [&](std::vector<OrderedText> WordGroup::*member, const std::vector<std::string>& own) {
            // With one word to join, its list has no repeats, nor do the line's own forms, so its
            // size plus the line's new texts is exact. For example, a list of A and B with a line
            // of B and C gives 2 + 1 = 3.
            if (roots.size() == 1) {
                const std::vector<OrderedText>& list = groups[root].*member;
                return list.size() + static_cast<std::size_t>(std::count_if(own.begin(), own.end(), [&](const std::string& text) {
                           return std::none_of(list.begin(), list.end(),
                                               [&](const OrderedText& item) { return item.text == text; });
                       }));
            }
            // The set holds views into the line and the groups, neither of which changes while it
            // exists.
            std::unordered_set<std::string_view> texts(own.begin(), own.end());
            for (const std::size_t other : roots)
                for (const OrderedText& item : groups[other].*member)
                    texts.insert(item.text);
            return texts.size();
        };
        if (forms > maxFormsPerWord)
            forms = distinct(&WordGroup::writtenForms, line.writtenForms);
        if (readings > maxFormsPerWord)
            readings = distinct(&WordGroup::readings, line.readings);
        if (forms > maxFormsPerWord || readings > maxFormsPerWord) {
            error = "the word of line " + std::to_string(groups[root].firstLine) + " would hold more than " +
                    std::to_string(maxFormsPerWord) + (forms > maxFormsPerWord ? " written forms" : " readings") +
                    " with this line";
            return false;
        }
    }
    if (!joined) {
        WordGroup group;
        group.firstLine = lineNumber;
        group.entryNumber = line.entryNumber;
        group.glosses = std::move(line.glosses);
        // The new group is its own root: `root` still equals the size of the vector before the
        // push.
        group.joinedInto = root;
        groups.push_back(std::move(group));
        ++words;
        // One line without an entry number that starts a word settles this as false for the rest
        // of the file.
        allEntryNumbers = allEntryNumbers && line.entryNumber != 0;
    }
    // Words that this line shows to be one: the earliest takes the others.
    for (const std::string& key : keys) {
        // Say a line shares its written form with word 2 and its reading with word 5. `root` is 2;
        // the first key already leads there, the second leads to 5, which is absorbed into 2, so
        // `words` falls by one.
        const auto [found, isNew] = groupByKey.try_emplace(key, root);
        if (isNew)
            continue;
        // Looked up afresh for each key: an earlier key may have absorbed this word already, and
        // then Root gives `root` and nothing is merged twice.
        const std::size_t other = Root(found->second);
        if (other != root) {
            Absorb(groups[root], groups[other]);
            groups[other].joinedInto = root;
            --words;
        }
        found->second = root;
    }
    // Taken only now, since the push_back above may move the groups and leave an earlier reference
    // dangling.
    WordGroup& group = groups[root];
    ++group.lines;
    // A mark on the whole line makes each of its forms common, a mark in the head only the form it
    // follows. For a form already in the word, AddOrdered keeps the smaller order.
    for (const std::string& form : line.writtenForms)
        AddOrdered(group.writtenForms, {form, nextOrder++, line.common || Contains(line.commonForms, form)});
    for (const std::string& reading : line.readings)
        AddOrdered(group.readings, {reading, nextOrder++, line.common || Contains(line.commonReadings, reading)});
    for (std::string& code : line.codes)
        AddOnce(group.codes, std::move(code));
    group.common = group.common || line.common || !line.commonForms.empty() || !line.commonReadings.empty();
    return true;
}

// Moves the texts out of the groups, so it can run only once and after the last Add.
void WordGrouper::Emit(WordSink& sink, const std::function<void(std::uint64_t, long long)>& idTaken,
                       const std::function<void(std::uint64_t)>& added)
{
    long long nextId = 1;
    std::uint64_t count = 0;
    // Groups are in the order of their first lines, and a merge keeps the earliest slot, so
    // walking the vector gives the order of the file. Absorbed groups are passed over.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        WordGroup& group = groups[i];
        if (group.joinedInto != i)
            continue;
        DictionaryWord word;
        // A word from a numbered entry keeps that number as its id; the others are numbered from 1
        // in the order they are stored.
        word.id = group.entryNumber != 0 ? group.entryNumber : nextId;
        word.writtenForms = InPlace(std::move(group.writtenForms));
        word.readings = InPlace(std::move(group.readings));
        word.glosses = std::move(group.glosses);
        word.codes = std::move(group.codes);
        if (group.common)
            word.priorityTags = {"P"};
        if (group.lines > 1)
            ++joinedGroups;
        // A single line with several readings does not count here; only readings found in a word
        // of more than one line do.
        if (group.lines > 1 && word.readings.size() > 1)
            ++joinedReadings;
        // Kept aside because the word is moved into the sink and cannot be read afterwards.
        const long long id = word.id;
        if (!sink.AddWord(std::move(word))) {
            idTaken(group.firstLine, id);
            continue;
        }
        if (group.entryNumber == 0)
            ++nextId;
        added(++count);
    }
}

// "WORD /..." or "WORD [READING] /...": enough to tell EDICT from other
// text, even when the line itself turns out to be bad.
bool HasEdictShape(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == 0 || space == std::string_view::npos)
        return false;
    std::string_view rest = text.substr(space + 1);
    if (!rest.empty() && rest.front() == '[') {
        // Searches for "] " in full so that the slash test lands right after it: "[x] /" has the
        // bracket at 2, and removing 4 bytes leaves "/".
        const std::size_t close = rest.find("] ");
        if (close == std::string_view::npos)
            return false;
        rest.remove_prefix(close + 2);
    }
    return !rest.empty() && rest.front() == '/';
}

} // namespace

// Takes tag groups off the front until something else comes. Codes and the common mark are added
// to what the caller has gathered from earlier fields; an empty result means the field held only
// tags, or nothing.
std::string CleanGloss(std::string_view field, std::vector<std::string>& codes, bool& common)
{
    std::vector<TagNote> notes;
    std::string_view rest = Trim(field);
    while (!rest.empty() && rest.front() == '(') {
        // An unclosed parenthesis, or one with a name that is no tag, ends the loop and stays at
        // the start of the gloss.
        const std::size_t close = rest.find(')');
        if (close == std::string_view::npos || !TakeTagGroup(rest.substr(1, close - 1), codes, notes, common))
            break;
        rest = Trim(rest.substr(close + 1));
    }
    if (rest.empty())
        return {};
    return NotesPrefix(std::move(notes)) + std::string(rest);
}

// Expects a decoded line without its line end. On failure `error` says why; on success it is left
// as it was.
std::optional<EdictLine> ParseEdictLine(std::string_view text, std::string& error)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at byte " + std::to_string(nul + 1) + " of the line";
        return std::nullopt;
    }
    // The head ends at the first ASCII space, so a written form cannot contain one.
    const std::size_t space = text.find(' ');
    if (text.empty() || space == 0 || space == std::string_view::npos) {
        error = "not an EDICT line (expected \"WORD [READING] /gloss/\")";
        return std::nullopt;
    }
    EdictLine line;
    const std::string_view head = text.substr(0, space);
    std::string_view rest = text.substr(space + 1);
    std::string_view readingText;
    const bool hasReading = !rest.empty() && rest.front() == '[';
    if (hasReading) {
        const std::size_t close = rest.find(']');
        // When the bracket is the last character, the one-character piece after it is empty, so
        // the line is refused here and the removal of close + 2 characters stays in range.
        if (close == std::string_view::npos || rest.substr(close + 1, 1) != " ") {
            error = "the reading in [...] is not closed by \"] \"";
            return std::nullopt;
        }
        readingText = rest.substr(1, close - 1);
        rest.remove_prefix(close + 2);
    }
    if (rest.empty() || rest.front() != '/') {
        error = "the glosses do not start with '/'";
        return std::nullopt;
    }
    // A lone slash would pass both the test of the first and of the last character, but the cut of
    // both ends below needs at least two characters.
    if (rest == "/") {
        error = "no gloss";
        return std::nullopt;
    }
    if (rest.back() != '/') {
        error = "the line does not end with '/' (cut short?)";
        return std::nullopt;
    }
    // Cutting the outer slashes avoids an empty field at either end: "/a/b/" gives "a" and "b".
    const std::vector<std::string_view> fields = SplitOn(rest.substr(1, rest.size() - 2), '/');
    if (fields.size() > maxGlossesPerWord + 2) {  // room for "(P)" and "EntL..."
        error = "more than " + std::to_string(maxGlossesPerWord) + " glosses (" + std::to_string(fields.size()) + ")";
        return std::nullopt;
    }
    for (const std::string_view field : fields) {
        if (field.size() > maxGlossBytes) {
            error = "a gloss of " + std::to_string(field.size()) + " bytes (at most " + std::to_string(maxGlossBytes) +
                    ")";
            return std::nullopt;
        }
        // Tested before CleanGloss so that the number does not end up among the glosses. Zero
        // falls through to the gloss, a negative value refuses the line.
        if (const long long number = EntryNumber(field)) {
            if (number < 0) {
                error = "the entry number " + std::string(field) + " is out of range (1 to " +
                        std::to_string(maxWordId) + ")";
                return std::nullopt;
            }
            line.entryNumber = number;
            continue;
        }
        std::string gloss = CleanGloss(field, line.codes, line.common);
        if (!gloss.empty())
            line.glosses.push_back(std::move(gloss));
    }
    line.writtenForms = SplitForms(head, line.commonForms);
    if (hasReading)
        line.readings = SplitForms(readingText, line.commonReadings);
    if (line.writtenForms.size() > maxFormsPerWord || line.readings.size() > maxFormsPerWord) {
        // Without brackets the head holds the readings, so a head that is too long is reported as
        // such.
        error = "more than " + std::to_string(maxFormsPerWord) +
                (line.writtenForms.size() > maxFormsPerWord && hasReading ? " written forms" : " readings");
        return std::nullopt;
    }
    // A word with no bracketed reading is its own reading: the head moves over with its common
    // marks, and the word has no written form.
    if (!hasReading) {
        line.readings = std::move(line.writtenForms);
        line.commonReadings = std::move(line.commonForms);
        line.writtenForms.clear();
        line.commonForms.clear();
    }
    // Reached by "[]" and also by a head of nothing but notes, for which SplitForms returns no
    // form.
    if (line.readings.empty()) {
        error = "empty reading";
        return std::nullopt;
    }
    if (line.glosses.empty()) {
        error = "no gloss";
        return std::nullopt;
    }
    return line;
}

// Expects text already decoded to UTF-8.
bool IsEdictHeader(std::string_view line)
{
    return line.substr(0, headerHeadword.size()) == headerHeadword;
}

const char* EncodingName(EdictEncoding encoding)
{
    switch (encoding) {
    case EdictEncoding::utf8: return "UTF-8";
    case EdictEncoding::eucJp: return "EUC-JP";
    case EdictEncoding::shiftJis: return "Shift-JIS";
    case EdictEncoding::notEdict: break;
    }
    return "unknown";
}

EdictDecoder::EdictDecoder(EdictEncoding encoding) : utf8(encoding == EdictEncoding::utf8)
{
    if (utf8)
        return;
    // CP932 is the Windows variant of Shift-JIS, with additional characters that plain Shift-JIS
    // lacks.
    const char* from = encoding == EdictEncoding::shiftJis ? "CP932" : "EUC-JP";
    const iconv_t cd = iconv_open("UTF-8", from);
    // iconv_open reports failure as -1, not as null, so this must be tested before the converter
    // takes ownership.
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw ImportError(std::string("this system's iconv cannot convert from ") + EncodingName(encoding));
    converter.reset(cd);
}

// Overwrites `out`. After a failure it may hold the part converted so far, so callers must not use
// it then.
bool EdictDecoder::Decode(std::string_view in, std::string& out)
{
    if (utf8) {
        out.assign(in);
        return IsValidUtf8(in);
    }
    // EUC-JP and Shift-JIS take one to three bytes for what UTF-8 writes
    // in one to three.
    out.resize(in.size() * 2 + 16);
    // The interface of iconv asks for a non-const pointer, though it only reads the input.
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const auto cd = static_cast<iconv_t>(converter.get());
    // Puts the converter back in its initial state, so that a line that failed halfway cannot
    // affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    // An invalid sequence, one cut short at the end and a full output buffer each make iconv
    // return -1, and so count as a failed line.
    return rc != static_cast<std::size_t>(-1) && inLeft == 0;
}

EdictEncoding DetectEdict(std::string_view start)
{
    const bool bom = start.substr(0, utf8Bom.size()) == utf8Bom;
    if (bom)
        start.remove_prefix(utf8Bom.size());
    // The whole lines of the start; the last piece may be cut anywhere.
    std::vector<std::string_view> lines = SplitOn(start, '\n');
    // A start without any line end is the only piece there is and is kept.
    if (lines.size() > 1)
        lines.pop_back();
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    const std::string_view first = lines.front();
    const EdictEncoding candidates[] = {EdictEncoding::utf8, EdictEncoding::eucJp, EdictEncoding::shiftJis};
    EdictEncoding best = EdictEncoding::notEdict;
    std::size_t bestDecoded = 0;
    std::string text;
    for (const EdictEncoding encoding : candidates) {
        // A UTF-8 byte-order mark settles the encoding, but the shape of the first line still has
        // to be right.
        if (bom && encoding != EdictEncoding::utf8)
            continue;
        // An encoding this system's iconv does not know throws in the constructor; it is then no
        // candidate, and the others are still tried.
        try {
            EdictDecoder decoder(encoding);
            // The first line alone decides whether a candidate is considered; the other lines only
            // choose between candidates.
            if (!decoder.Decode(first, text) || !HasEdictShape(text))
                continue;
            // Lines in ASCII read the same in all three: only the others count.
            std::size_t decoded = 0;
            for (const std::string_view line : lines)
                if (HasNonAscii(line) && decoder.Decode(line, text))
                    ++decoded;
            // A tie goes to the earlier candidate; ASCII alone to EUC-JP.
            const bool asciiOnly = decoded == 0 && bestDecoded == 0 && !bom;
            if (best == EdictEncoding::notEdict || decoded > bestDecoded ||
                (asciiOnly && encoding == EdictEncoding::eucJp)) {
                best = encoding;
                bestDecoded = decoded;
            }
        } catch (const ImportError&) {
            continue;
        }
    }
    return best;
}

// Decodes, parses and groups the whole file before the first word goes to the sink, since a late
// line may still join or merge earlier words. That also allows the file to be refused after
// reading without anything having been stored.
ReadSummary ReadEdict(InputFile& input, EdictEncoding encoding, WordSink& sink, const ReaderEvents& events)
{
    ReadSummary summary;
    EdictDecoder decoder(encoding);
    LineReader lines(input);
    WordGrouper grouper;
    std::string raw;
    std::string text;
    std::string error;
    // Counts the line even when nobody listens for the event.
    auto skip = [&](std::uint64_t lineNumber, const std::string& why) {
        ++summary.skipped;
        if (events.skipped)
            events.skipped(input.Path() + ":" + std::to_string(lineNumber), why);
    };
    std::uint64_t linesRead = 0;
    std::uint64_t nonEmptyLines = 0;
    std::uint64_t undecodable = 0;
    std::uint64_t firstUndecodable = 0;
    while (lines.Next(raw)) {
        // A byte-order mark is no part of the first line.
        if (lines.LineNumber() == 1 && encoding == EdictEncoding::utf8 &&
            std::string_view(raw).substr(0, utf8Bom.size()) == utf8Bom)
            raw.erase(0, utf8Bom.size());
        if (raw.empty())
            continue;
        ++nonEmptyLines;
        if (!decoder.Decode(raw, text)) {
            if (undecodable++ == 0)
                firstUndecodable = lines.LineNumber();
            skip(lines.LineNumber(), std::string("not valid ") + EncodingName(encoding) + " text");
            continue;
        }
        if (lines.LineNumber() == 1 && IsEdictHeader(text))
            continue;
        std::optional<EdictLine> line = ParseEdictLine(text, error);
        if (!line) {
            skip(lines.LineNumber(), error);
            continue;
        }
        if (!grouper.Add(*line, lines.LineNumber(), error)) {
            skip(lines.LineNumber(), error);
            continue;
        }
        // Reports the words gathered so far, which may drop when words merge; Emit then counts
        // from the start again as the words are stored. The callback may throw, which ends the
        // import here.
        if (++linesRead % progressEveryWords == 0 && events.progress)
            events.progress(grouper.Words());
    }
    // A few bad lines are only skipped; a share above the limit speaks for a wrong encoding. The
    // check has to stay before Emit for the message to be true.
    if (undecodable > 0 && static_cast<double>(undecodable) > undecodableShareRefused * static_cast<double>(nonEmptyLines))
        throw ImportError(input.Path() + ": " + std::to_string(undecodable) + " of " + std::to_string(nonEmptyLines) +
                          " lines are not valid " + EncodingName(encoding) + " text (the first is line " +
                          std::to_string(firstUndecodable) + "); the file is in another encoding or damaged, so "
                          "nothing was imported");
    grouper.Emit(
        sink,
        [&](std::uint64_t lineNumber, long long id) {
            skip(lineNumber, "word number " + std::to_string(id) + " is already taken by an earlier line");
        },
        [&](std::uint64_t words) {
            summary.words = words;
            if (words % progressEveryWords == 0 && events.progress)
                events.progress(words);
        });
    // Read after Emit, which does the counting.
    summary.joinedGroups = grouper.JoinedGroups();
    summary.joinedReadings = grouper.JoinedReadings();
    summary.idsAreEntryNumbers = summary.words > 0 && grouper.IdsAreEntryNumbers();
    return summary;
}

} // namespace dictimport
