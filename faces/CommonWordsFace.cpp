// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/CommonWordsFace.h"

#include "store/FeatureSettings.h"
#include "ui/KeyTable.h"
#include "ui/MenuItems.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

CommonWordsFace::CommonWordsFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    commonOnlyItem = FindMenuItem(frame, "ID_COMMONONLY");
    frequencyOrderItem = FindMenuItem(frame, "ID_FREQUENCYORDER");
    if (commonOnlyItem == nullptr || frequencyOrderItem == nullptr)
        return;
    // Reading the settings never changes the file (defaults when the table
    // is missing); both start unticked.
    WordDatabase& db = host.Database();
    commonOnlyItem->Check(ReadIntSetting(db, commonOnlySetting, 0) == 1);
    frequencyOrderItem->Check(ReadIntSetting(db, frequencyOrderSetting, 0) == 1);
    if (frequencyOrderItem->IsChecked())
        controls.randomOrderBox->SetValue(false);
    frame.Bind(wxEVT_MENU, &CommonWordsFace::OnToggle, this, XRCID("ID_COMMONONLY"));
    frame.Bind(wxEVT_MENU, &CommonWordsFace::OnToggle, this, XRCID("ID_FREQUENCYORDER"));
    host.Keys().Add({{wxACCEL_CTRL | wxACCEL_SHIFT, 'C', "ID_COMMONONLY"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'F', "ID_FREQUENCYORDER"}});
    controls.randomOrderBox->Bind(wxEVT_CHECKBOX, &CommonWordsFace::OnRandomOrderClick, this);
}

CommonWordChoice CommonWordsFace::Choice() const
{
    CommonWordChoice choice;
    choice.commonOnly = commonOnlyItem != nullptr && commonOnlyItem->IsChecked();
    choice.frequencyOrder = frequencyOrderItem != nullptr && frequencyOrderItem->IsChecked();
    return choice;
}

void CommonWordsFace::OnRandomOrderClick(wxCommandEvent& event)
{
    // The two orders beyond word order exclude each other; with "By
    // frequency" clear, ticking "Random order" does what it always did.
    if (event.IsChecked() && frequencyOrderItem->IsChecked()) {
        frequencyOrderItem->Check(false);
        Apply(frequencyOrderItem->GetId());
    }
    event.Skip();
}

void CommonWordsFace::OnToggle(wxCommandEvent& event)
{
    wxMenuItem* item = event.GetId() == commonOnlyItem->GetId() ? commonOnlyItem : frequencyOrderItem;
    FollowCommand(*item, event);
    Apply(event.GetId());
}

void CommonWordsFace::Apply(int changedId)
{
    if (changedId == frequencyOrderItem->GetId() && frequencyOrderItem->IsChecked())
        controls.randomOrderBox->SetValue(false);
    // Kept for the next start where the file can keep it; the choice
    // applies all the same.
    WordDatabase& db = host.Database();
    if (!db.IsReadOnly())
        host.Guarded([&] {
            WriteIntSetting(db, commonOnlySetting, commonOnlyItem->IsChecked() ? 1 : 0);
            WriteIntSetting(db, frequencyOrderSetting, frequencyOrderItem->IsChecked() ? 1 : 0);
        });
    host.RebuildCategoryDeck();
}
