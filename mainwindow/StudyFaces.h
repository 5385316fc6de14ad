// The faces of the features beyond the described study loop, each its own
// object (faces/), held together so that the main window's header names
// none of them. Made in this order once the window's controls are found.
#pragma once

#include "faces/AboutFace.h"
#include "faces/CardPageFace.h"
#include "faces/CommonWordsFace.h"
#include "faces/FontCheckFace.h"
#include "faces/RecallFace.h"
#include "faces/ReviewFace.h"
#include "faces/SearchFace.h"
#include "faces/StatisticsFace.h"
#include "faces/UndoFace.h"

struct StudyFaces {
    // Throws StoreError when a face's settings cannot be read.
    explicit StudyFaces(StudyHost& host)
        : review(host), undo(host), commonWords(host), search(host), cardPage(host), recall(host),
          statistics(host), about(host), fontCheck(host)
    {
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
    AboutFace about;
    FontCheckFace fontCheck;
};
