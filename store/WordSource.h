// SPDX-License-Identifier: GPL-3.0-or-later
// Where the words of a database came from: the importer records its
// dictionary in table dictionary_source, and the sample database delivered
// with the program is marked there as the sample (tools/make_sample_db.cpp).
// The table is derived: every import writes it afresh.
#pragma once

class WordDatabase;

enum class WordSource {
    dictionary, // an import of EDICT or JMdict, or a file of unknown origin
    sample,     // the few sample words
};

// Throws StoreError.
WordSource ReadWordSource(WordDatabase& db);
