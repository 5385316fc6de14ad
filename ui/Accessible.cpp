// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessible.h"

#include <wx/html/htmlwin.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

namespace {

AtkObject* AccessibleOf(wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    return widget != nullptr ? gtk_widget_get_accessible(widget) : nullptr;
}

// The mark a button's accessible carries: absent for every button but the
// ones ReportChecked was called for.
enum Mark : int { unmarked = 0, uncheckedMark = 1, checkedMark = 2 };

GQuark MarkKey()
{
    static const GQuark key = g_quark_from_static_string("vokabo-checked-state");
    return key;
}

using RefStateSet = AtkStateSet* (*)(AtkObject*);

// GTK's button accessible reports no checked state, and its type is
// GTK's own: its state set is widened here, once per accessible class,
// by a function that adds the mark's states and otherwise gives exactly
// what GTK's gives.
std::map<GType, RefStateSet>& OriginalStateSets()
{
    static std::map<GType, RefStateSet> originals;
    return originals;
}

AtkStateSet* StateSetWithMark(AtkObject* object)
{
    // The class whose function this is: the nearest one widened, from the
    // object's own class up (a subclass may chain up to it).
    RefStateSet original = nullptr;
    for (GType type = G_OBJECT_TYPE(object); type != 0 && original == nullptr; type = g_type_parent(type)) {
        const auto found = OriginalStateSets().find(type);
        if (found != OriginalStateSets().end())
            original = found->second;
    }
    AtkStateSet* states = original != nullptr ? original(object) : atk_state_set_new();
    const int mark = GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(object), MarkKey()));
    if (mark != unmarked) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (mark == checkedMark) {
            atk_state_set_add_state(states, ATK_STATE_CHECKED);
            atk_state_set_add_state(states, ATK_STATE_PRESSED);
        }
    }
    return states;
}

void WidenStateSetOf(AtkObject* object)
{
    const GType type = G_OBJECT_TYPE(object);
    if (OriginalStateSets().count(type) != 0)
        return;
    auto* objectClass = ATK_OBJECT_GET_CLASS(object);
    if (objectClass->ref_state_set == StateSetWithMark)
        return; // inherited from a class widened before
    OriginalStateSets()[type] = objectClass->ref_state_set;
    objectClass->ref_state_set = StateSetWithMark;
}

// The first line with text, for the name: a card's first line is its word.
wxString FirstLine(const wxString& text)
{
    for (wxString line : wxSplit(text, '\n', 0))
        if (!line.Trim().Trim(false).empty())
            return line;
    return wxString();
}

// Lines as the page lays them out, without the empty ones the page's
// spacing leaves.
wxString JoinedLines(const wxString& text)
{
    wxString joined;
    for (wxString line : wxSplit(text, '\n', 0)) {
        if (line.Trim().Trim(false).empty())
            continue;
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

} // namespace

void SayCardPage(wxHtmlWindow& page)
{
    const wxString text = page.ToText();
    const std::string name = FirstLine(text).utf8_string();
    const std::string description = JoinedLines(text).utf8_string();
    // The scrolled window, and the area inside it that takes the focus,
    // where a screen reader is when the learner tabs to the card.
    for (GtkWidget* widget : {static_cast<GtkWidget*>(page.GetHandle()), page.GetConnectWidget()}) {
        if (widget == nullptr)
            continue;
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        atk_object_set_name(accessible, name.c_str());
        atk_object_set_description(accessible, description.c_str());
    }
}

void ReportChecked(wxWindow& button, Checked checked)
{
    AtkObject* accessible = AccessibleOf(button);
    if (accessible == nullptr)
        return;
    WidenStateSetOf(accessible);
    const int mark = checked == Checked::yes ? checkedMark : uncheckedMark;
    const int before = GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(accessible), MarkKey()));
    if (before == mark)
        return;
    g_object_set_qdata(G_OBJECT(accessible), MarkKey(), GINT_TO_POINTER(mark));
    // A screen reader says "toggle button, pressed" of a button whose
    // accessible is one; told of the change, it reads the new state.
    atk_object_set_role(accessible, ATK_ROLE_TOGGLE_BUTTON);
    if ((before == checkedMark) != (mark == checkedMark)) {
        atk_object_notify_state_change(accessible, ATK_STATE_CHECKED, mark == checkedMark);
        atk_object_notify_state_change(accessible, ATK_STATE_PRESSED, mark == checkedMark);
    }
}

namespace {

// GTK's tool bar inside wx's: wx wraps it in a widget of its own.
GtkToolbar* FindGtkToolbar(GtkWidget* widget)
{
    if (GTK_IS_TOOLBAR(widget))
        return GTK_TOOLBAR(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkToolbar* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
        found = FindGtkToolbar(static_cast<GtkWidget*>(child->data));
    g_list_free(children);
    return found;
}

// The tools that take the focus, in their order on the bar.
std::vector<GtkWidget*> FocusableTools(GtkWidget* widget)
{
    std::vector<GtkWidget*> found;
    GtkToolbar* tools = FindGtkToolbar(widget);
    if (tools == nullptr)
        return found;
    const gint count = gtk_toolbar_get_n_items(tools);
    for (gint i = 0; i < count; ++i) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(gtk_toolbar_get_nth_item(tools, i)));
        if (child != nullptr && gtk_widget_get_can_focus(child) && gtk_widget_is_visible(child) &&
            gtk_widget_is_sensitive(child))
            found.push_back(child);
    }
    return found;
}

} // namespace

bool MoveFocusAroundToolBar(wxToolBar& toolBar, wxWindow& panel, TabDirection direction)
{
    auto* tools = static_cast<GtkWidget*>(toolBar.GetHandle());
    auto* below = static_cast<GtkWidget*>(panel.GetHandle());
    GtkWidget* window = tools != nullptr ? gtk_widget_get_toplevel(tools) : nullptr;
    if (below == nullptr || !GTK_IS_WINDOW(window))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus == nullptr)
        return false;
    const bool forward = direction == TabDirection::forward;
    std::vector<GtkWidget*> stops = FocusableTools(tools);
    if (!forward)
        std::reverse(stops.begin(), stops.end());
    if (gtk_widget_is_ancestor(focus, tools) || std::find(stops.begin(), stops.end(), focus) != stops.end()) {
        // Tab goes from tool to tool (the arrows are the study keys here
        // too), then on into the panel: at its first control going
        // forward, at its last going back.
        auto next = std::find(stops.begin(), stops.end(), focus);
        if (next != stops.end() && ++next != stops.end()) {
            gtk_widget_grab_focus(*next);
            return true;
        }
        return gtk_widget_child_focus(below, forward ? GTK_DIR_TAB_FORWARD : GTK_DIR_TAB_BACKWARD) != FALSE;
    }
    if (!gtk_widget_is_ancestor(focus, below))
        return false;
    // The panel's own round, as GTK goes round it; past its last control
    // (or before its first) the tool bar is next.
    if (gtk_widget_child_focus(below, forward ? GTK_DIR_TAB_FORWARD : GTK_DIR_TAB_BACKWARD) != FALSE)
        return true;
    if (stops.empty())
        return false;
    gtk_widget_grab_focus(stops.front());
    return true;
}
