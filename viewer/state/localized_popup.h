#pragma once
// A panel shown as a popup, its labels in the viewer's language.
namespace viewer {

void installLocalizedPopup(int panel);

}  // namespace viewer
