// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers that build windows from the layout files.
#pragma once

// The toolkit's handler of every kind of layout object, with the program's
// own for choices in front of the stock one. Call once, before a window is
// built from a layout file.
void InitLayoutHandlers();
