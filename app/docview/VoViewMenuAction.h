// The View menu's commands that a menu item cannot send as they stand: the view's border and guide
// actions want a boolean, a ruler-zero or a colour payload, and a menu item carries its text.
#pragma once

#include "app/docview/VoDocumentViewActions.h"

// Listed in the document view's "Actions" for the view_menu_msg pairs: the border choices send the
// three border flags (the one switched on last, so the view redraws once, with all three set); the
// guide choices send the ruler zero type; the colour items open the colour palette on the view's colour,
// which answers with the view's colour message.
VO_DOCUMENT_VIEW_ACTION(VoViewMenuAction, VoDocumentViewAction)
