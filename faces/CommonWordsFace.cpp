// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/CommonWordsFace.h"

#include "store/FeatureSettings.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

CommonWordsFace::CommonWordsFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    commonOnlyBox = dynamic_cast<wxCheckBox*>(frame.FindWindow(XRCID("ID_COMMONONLY")));
    frequencyOrderBox = dynamic_cast<wxCheckBox*>(frame.FindWindow(XRCID("ID_FREQUENCYORDER")));
    if (commonOnlyBox == nullptr || frequencyOrderBox == nullptr)
        return;
    // Reading the settings never changes the file (defaults when the table
    // is missing); both start unticked.
    WordDatabase& db = host.Database();
    commonOnlyBox->SetValue(ReadIntSetting(db, commonOnlySetting, 0) == 1);
    frequencyOrderBox->SetValue(ReadIntSetting(db, frequencyOrderSetting, 0) == 1);
    if (frequencyOrderBox->GetValue())
        controls.randomOrderBox->SetValue(false);
    frame.Bind(wxEVT_CHECKBOX, &CommonWordsFace::OnToggle, this, XRCID("ID_COMMONONLY"));
    frame.Bind(wxEVT_CHECKBOX, &CommonWordsFace::OnToggle, this, XRCID("ID_FREQUENCYORDER"));
    controls.randomOrderBox->Bind(wxEVT_CHECKBOX, &CommonWordsFace::OnRandomOrderClick, this);
}

CommonWordChoice CommonWordsFace::Choice() const
{
    CommonWordChoice choice;
    choice.commonOnly = commonOnlyBox != nullptr && commonOnlyBox->GetValue();
    choice.frequencyOrder = frequencyOrderBox != nullptr && frequencyOrderBox->GetValue();
    return choice;
}

void CommonWordsFace::OnRandomOrderClick(wxCommandEvent& event)
{
    // The two orders beyond word order exclude each other; with "By
    // frequency" clear, ticking "Random order" does what it always did.
    if (event.IsChecked() && frequencyOrderBox->GetValue()) {
        frequencyOrderBox->SetValue(false);
        wxCommandEvent toggled(wxEVT_CHECKBOX, frequencyOrderBox->GetId());
        OnToggle(toggled);
    }
    event.Skip();
}

void CommonWordsFace::OnToggle(wxCommandEvent& event)
{
    if (event.GetId() == XRCID("ID_FREQUENCYORDER") && frequencyOrderBox->GetValue())
        controls.randomOrderBox->SetValue(false);
    // Kept for the next start where the file can keep it; the choice
    // applies all the same.
    WordDatabase& db = host.Database();
    if (!db.IsReadOnly())
        host.Guarded([&] {
            WriteIntSetting(db, commonOnlySetting, commonOnlyBox->GetValue() ? 1 : 0);
            WriteIntSetting(db, frequencyOrderSetting, frequencyOrderBox->GetValue() ? 1 : 0);
        });
    host.RebuildCategoryDeck();
}
