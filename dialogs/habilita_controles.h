#pragma once

// HabilitaControles, the shared routine of U_ORVEK that works on a window's
// controls. It lives with the dialogs, the layer that may use Widgets; the
// rest of U_ORVEK (session/u_orvek.h) needs Qt Core only.

class QWidget;

namespace dialogs {

// Enables or disables the controls inside a container, depth first: line edits
// become read-only (they stay selectable), other edits, buttons, check and radio
// boxes, date edits, combo boxes and item views are enabled or disabled; labels,
// panels and group boxes are left alone.
void HabilitaControles(QWidget *container, bool habilita);

} // namespace dialogs
