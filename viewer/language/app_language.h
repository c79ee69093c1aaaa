#pragma once
// The language dialog.
namespace viewer {

// Shows the language panel (in the language in use) with *language chosen,
// waits for its OK or its language ring to be committed and stores the
// chosen index in *language. 0, or -1 when the panel cannot be loaded.
int GetAppLanguage(int* language);

}  // namespace viewer
