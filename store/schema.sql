-- The word database of the program. Ids of main are the dictionary's own
-- entry numbers where it has them, so that they stay stable across updates.
CREATE TABLE main (
    id INTEGER PRIMARY KEY,
    frequency_id INTEGER NOT NULL DEFAULT 0,
    nbview INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE kanji (main_id INTEGER NOT NULL, kanji TEXT NOT NULL);
CREATE TABLE hirakata (main_id INTEGER NOT NULL, hirakata TEXT NOT NULL);
CREATE TABLE english (main_id INTEGER NOT NULL, english TEXT NOT NULL);
CREATE TABLE category (main_id INTEGER NOT NULL, category TEXT NOT NULL);
CREATE TABLE pref (id INTEGER PRIMARY KEY, pref INTEGER NOT NULL);
CREATE TABLE quitstate (id INTEGER PRIMARY KEY, quitstate INTEGER NOT NULL);

-- Every card reads its rows by main_id; decks are selected by code, and the
-- noun-only deck and deletions look words up by main_id in category.
CREATE INDEX kanji_by_word ON kanji (main_id);
CREATE INDEX hirakata_by_word ON hirakata (main_id);
CREATE INDEX english_by_word ON english (main_id);
CREATE INDEX category_by_code ON category (category, main_id);
CREATE INDEX category_by_word ON category (main_id);

-- pref 1: show the splash at the next start; pref 2: show the tips.
INSERT INTO pref (id, pref) VALUES (1, 1), (2, 0);
-- quitstate 1: category choice index; quitstate 2: deck position.
INSERT INTO quitstate (id, quitstate) VALUES (1, 0), (2, 0);
