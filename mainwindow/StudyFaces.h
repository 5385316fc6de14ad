// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of the features beyond the described study loop, each its own
// object (faces/), held together so that the main window's header names
// none of them. Made in this order once the window's controls are found.
#pragma once

#include "faces/AboutFace.h"
#include "faces/AccessFace.h"
#include "faces/BackupFace.h"
#include "faces/CardPageFace.h"
#include "faces/CommonWordsFace.h"
#include "faces/FocusViewFace.h"
#include "faces/FontCheckFace.h"
#include "faces/KanjiFace.h"
#include "faces/ImportFace.h"
#include "faces/RecallFace.h"
#include "faces/ReviewFace.h"
#include "faces/SearchFace.h"
#include "faces/StatisticsFace.h"
#include "faces/StudyOptionsFace.h"
#include "faces/StudyTextFace.h"
#include "faces/SyncFace.h"
#include "faces/UndoFace.h"
#include "kanji/KanjiLines.h"
#include "faces/WindowMemoryFace.h"

struct StudyFaces {
    // Throws StoreError when a face's settings cannot be read.
    explicit StudyFaces(StudyHost& host)
        : review(host), undo(host), commonWords(host), search(host), cardPage(host), recall(host),
          statistics(host),
          // A text's words are studied as search results are (Escape goes
          // back), and text pasted into the search field goes to the text
          // dialog: wired here, so that neither face knows the other.
          studyText(host, [this](std::vector<Deck::WordId> ids, long index, const wxString& label) {
              search.StudyWords(std::move(ids), index, label);
          }),
          // A kanji's words are studied as search results are, too.
          kanji(host, [this](std::vector<Deck::WordId> ids, long index, const wxString& label) {
              search.StudyWords(std::move(ids), index, label);
          }),
          sync(host),
          backup(host),
          about(host),
          fontCheck(host),
          access(host),
          importDictionary(host),
          // The remembered place first: the focus view leaves full screen
          // to it.
          windowMemory(host),
          focusView(host),
          studyOptions(host)
    {
        search.PassTextsTo([this](const wxString& typed) { return studyText.TakeText(typed); });
        cardPage.AddPageEnd([this](const CardContent& card) { return kanji.CardLines(card); });
        // A kanji typed alone: its entry above the words that hold it.
        search.PutFirst([this](const wxString& query) -> std::optional<SearchFace::LeadRow> {
            const std::optional<kanji::KanjiDetails> found = kanji.SearchedKanji(query);
            if (!found)
                return std::nullopt;
            const wxString literal = found->literal;
            return SearchFace::LeadRow{literal, kanji::ReadingsText(*found), _("Kanji: ") + kanji::MeaningsText(*found),
                                       [this, literal] { kanji.Open(literal); }};
        });
    }

    // The session's deck changed (built, chosen, or gone back to).
    void DeckChanged()
    {
        review.DeckChanged();
        search.DeckChanged();
    }

    ReviewFace review;
    UndoFace undo;
    CommonWordsFace commonWords;
    SearchFace search;
    CardPageFace cardPage;
    RecallFace recall;
    StatisticsFace statistics;
    StudyTextFace studyText;
    KanjiFace kanji;
    SyncFace sync;
    BackupFace backup;
    AboutFace about;
    FontCheckFace fontCheck;
    AccessFace access;
    ImportFace importDictionary;
    WindowMemoryFace windowMemory;
    FocusViewFace focusView;
    StudyOptionsFace studyOptions;
};
