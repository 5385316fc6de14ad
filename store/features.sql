-- Tables and rows of the features beyond the basic study loop. New files get
-- them with the rest of the schema; a file made before them gets them, all in
-- one transaction, the first time one of them is needed (store/FeatureTables).
-- So every statement here must be harmless to run again on a file that has
-- them already. The seven tables above keep their meaning; nothing here
-- changes them, except for rows of quitstate beyond rows 1 and 2.
--
-- The line right before each CREATE TABLE says what the table holds:
-- "-- learner table": the learner's own rows, which vokabo-import
-- --keep-progress carries into the file of a new dictionary release
-- (tools/import/KeepProgress.cpp: row by row, the word ids in main_id
-- mapped to the new words, unless it has a rule of its own for the table);
-- "-- derived table": rows the importer writes anew from the dictionary.
-- A table without either line is an error (tests/import/LearnerTablesTest).

-- quitstate 3: how the deck at quit was built: the rating filter's choice
-- index when it was built by picking a rating filter (0 for "ALL", whose
-- deck takes every word with the code), -1 when it was built by picking its
-- category (or at start-up); quitstate 4: the id of the word on display at
-- quit; quitstate 5: 1 when row 4 holds a word, 0 when no word was on
-- display (ids may be any integer). Rows 3 and 4 are read only when row 5 is
-- 1. Rows 1 and 2 are written as before; a file without rows 3 to 5, or
-- with row 5 at 0, restores from rows 1 and 2 alone.
INSERT OR IGNORE INTO quitstate (id, quitstate) VALUES (3, 0), (4, 0), (5, 0);

-- Settings of the features that are kept across starts, one row each, by
-- name (for example "recall.hide_answer"). Values are text; numbers are
-- written in decimal.
-- learner table
CREATE TABLE IF NOT EXISTS setting (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);

-- Spaced-repetition review: one row per review, and the memory state of
-- every word reviewed at least once. Times are seconds since 1970 (UTC).
-- elapsed_days: whole local calendar days since the word's review before
-- (0 on the same day, and for a word's first review, which has no earlier
-- row). due: the start of the local day from which the word is due; grade:
-- 1 Again, 2 Hard, 3 Good, 4 Easy (review/ReviewStore.h).
-- learner table
CREATE TABLE IF NOT EXISTS review_log (
    id INTEGER PRIMARY KEY,
    main_id INTEGER NOT NULL,
    reviewed_at INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    elapsed_days REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS review_log_by_word ON review_log (main_id, reviewed_at);
-- For the statistics (review/Statistics.h): the reviews of a day, and those
-- of a period by grade, each a range of this index that holds all they
-- read, so that they read only the reviews of the days they count.
CREATE INDEX IF NOT EXISTS review_log_by_grade ON review_log (grade, reviewed_at, elapsed_days);
-- learner table
CREATE TABLE IF NOT EXISTS memory_state (
    main_id INTEGER PRIMARY KEY,
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    due INTEGER NOT NULL,
    last_review INTEGER NOT NULL,
    reps INTEGER NOT NULL DEFAULT 0,
    lapses INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS memory_state_by_due ON memory_state (due, main_id);

-- How common a word is, as the dictionary marks it: rank 1 to 48 are the
-- frequency bands nf01 to nf48, 49 a priority tag without a band (news1,
-- ichi1, gai1 and their like), 50 EDICT's "(P)"; tags lists the marks as the
-- dictionary file writes them, space-separated. Words without a mark have no
-- row.
-- derived table
CREATE TABLE IF NOT EXISTS priority (main_id INTEGER PRIMARY KEY, rank INTEGER NOT NULL, tags TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS priority_by_rank ON priority (rank, main_id);

-- How everyday a word is: rank 1 is the word a learner needs first, every
-- word of main has a row, and no two words share a rank. Made by the
-- importer from the signals docs/importer.md describes; "By frequency" and
-- the search order read it. A file without it falls back on priority.
-- derived table
CREATE TABLE IF NOT EXISTS word_rank (main_id INTEGER PRIMARY KEY, rank INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS word_rank_by_rank ON word_rank (rank, main_id);

-- The words the learner deleted, so that a dictionary update does not bring
-- them back: written forms and readings each joined by a line feed.
-- learner table
CREATE TABLE IF NOT EXISTS deleted_word (
    main_id INTEGER PRIMARY KEY,
    kanji TEXT NOT NULL,
    hirakata TEXT NOT NULL,
    deleted_at INTEGER NOT NULL
);

-- Part-of-speech codes of the dictionary outside the 54 of the category
-- choice, as the dictionary gave them (original), beside the code of the 54
-- that the importer wrote to category for them (category; '' when the word
-- had its deck codes without it, as for "&unc;" beside "&n;"). Written by
-- the importer; docs/importer.md has the table of nearest codes.
-- derived table
CREATE TABLE IF NOT EXISTS category_original (
    main_id INTEGER NOT NULL,
    original TEXT NOT NULL,
    category TEXT NOT NULL
);

-- Progress kept in step through a synced folder (sync/, docs/sync.md): every
-- event of this computer and of the others, as their journals gave them,
-- with the word each names here (main_id; NULL when this file has no such
-- word). kind is rating, grade, deletion or undo; value the rating or grade;
-- before the rating before it; target_device and target_seq the event an
-- undo takes back; log_id the review_log row a grade of another computer
-- was given here; setting the name of a setting that travels (kind
-- setting, value its value).
-- learner table
CREATE TABLE IF NOT EXISTS sync_event (
    device TEXT NOT NULL,
    seq INTEGER NOT NULL,
    at INTEGER NOT NULL,
    kind TEXT NOT NULL,
    main_id INTEGER,
    entry INTEGER,
    forms TEXT NOT NULL,
    readings TEXT NOT NULL,
    glosses TEXT NOT NULL,
    value INTEGER NOT NULL,
    before INTEGER,
    target_device TEXT,
    target_seq INTEGER,
    log_id INTEGER,
    setting TEXT,
    PRIMARY KEY (device, seq)
);
CREATE INDEX IF NOT EXISTS sync_event_by_word ON sync_event (main_id);
-- How far each other computer's journal was read: its last event applied
-- and the byte after it.
-- learner table
CREATE TABLE IF NOT EXISTS sync_applied (device TEXT PRIMARY KEY NOT NULL, seq INTEGER NOT NULL, next_offset INTEGER NOT NULL);
-- The rows of a word another computer deleted, kept so that its undo there
-- brings the word back here (undo/WordSnapshot, as text).
-- learner table
CREATE TABLE IF NOT EXISTS sync_shelf (main_id INTEGER PRIMARY KEY, rows TEXT NOT NULL);

-- The kanji of KANJIDIC2 (the importer's --kanjidic file), for the kanji
-- lines of the card, the kanji window and the decks narrowed to a grade or
-- level. literal is the character; grade 1 to 6 the school year, 8 the
-- other jouyou kanji, 9 and 10 jinmeiyou; jlpt the former level, 4 the
-- easiest; frequency the rank in newspaper text; radical the classical
-- radical's number; 0 for each of them that the file does not give. A file
-- without rows shows no kanji details.
-- derived table
CREATE TABLE IF NOT EXISTS kanji_character (
    literal TEXT PRIMARY KEY NOT NULL,
    strokes INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    jlpt INTEGER NOT NULL,
    frequency INTEGER NOT NULL,
    radical INTEGER NOT NULL
);
-- The English meanings of each kanji in the file's order (position from 0).
-- derived table
CREATE TABLE IF NOT EXISTS kanji_meaning (literal TEXT NOT NULL, position INTEGER NOT NULL, meaning TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS kanji_meaning_by_literal ON kanji_meaning (literal, position);
-- The Japanese readings of each kanji in the file's order: kind 'on'
-- (katakana) or 'kun' (hiragana, the okurigana after "." as the file marks
-- it).
-- derived table
CREATE TABLE IF NOT EXISTS kanji_reading (
    literal TEXT NOT NULL,
    kind TEXT NOT NULL,
    position INTEGER NOT NULL,
    reading TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS kanji_reading_by_literal ON kanji_reading (literal, kind, position);
-- The hardest kanji of each word's first written form, for "Kanji up to"
-- (kanji/KanjiLimit.h), in row 1 (id 1): per word with a kanji there, in
-- id order, 6 bytes: its id as 32 signed bits in the machine's byte order,
-- then its grade (1 to 6, or 99 beyond every grade or for a kanji without
-- one) and its level (4, the easiest, to 1, or 0 without one). A word
-- without a record passes every limit. One row, so that the first narrowing
-- of a session reads it at once rather than 160,000 rows. Written by the
-- importer once the words and the kanji tables are in; a deleted word's
-- record stays, as its undo puts the same forms back. A file without the
-- row (one made before it) is narrowed from its written forms instead.
-- derived table
CREATE TABLE IF NOT EXISTS word_kanji_level (id INTEGER PRIMARY KEY, words BLOB NOT NULL);
-- Every part-of-speech deck's word ids kept ready, so that building a deck
-- is a read of one row rather than a query over the category table
-- (deck/KeptDecks.h): per code, the ids the category deck query returns in
-- word order (noun_only 1: the noun-only deck of the common-noun code), and
-- narrowed to the common words (common_only) or ordered by frequency
-- (by_frequency), each as 32-bit signed ids in the machine's byte order. A
-- code without a row has no word. Read only while row 1 of kept_deck_state
-- says current 1: triggers on category, priority and word_rank set it to 0
-- at any change that deck/KeptDecks did not keep them in step with, and the
-- deck is then built by its described statement.
-- derived table
CREATE TABLE IF NOT EXISTS kept_deck (
    code TEXT NOT NULL,
    noun_only INTEGER NOT NULL,
    common_only INTEGER NOT NULL,
    by_frequency INTEGER NOT NULL,
    ids BLOB NOT NULL,
    PRIMARY KEY (code, noun_only, common_only, by_frequency)
);
-- derived table
CREATE TABLE IF NOT EXISTS kept_deck_state (id INTEGER PRIMARY KEY, current INTEGER NOT NULL);
-- The words deleted since the kept decks were written, with the codes they
-- had (joined by a line feed, in sorted order): the kept ids still hold
-- them, and a deck read skips them, so that a deletion writes one row here
-- instead of every list of its codes; its undo, putting the same codes back,
-- removes the row.
-- derived table
CREATE TABLE IF NOT EXISTS kept_deck_gone (main_id INTEGER PRIMARY KEY, codes TEXT NOT NULL);
-- A rated deck is its code's kept ids narrowed to the words of one rating,
-- read off this index: a range of the rated words, not a pass over main.
CREATE INDEX IF NOT EXISTS main_by_rating ON main (frequency_id, id);
