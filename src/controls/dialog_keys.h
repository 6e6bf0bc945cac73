// DialogKeys: two keyboard rules every window of the program follows, as a
// classic dialog manager has them, in one application-wide event filter:
//
// - Enter on a focused push button presses that button. Qt leaves a button
//   that is not an auto-default one alone and lets the window's default
//   button (Save in the settings window) take the key instead. Enter on any
//   other control still goes to the window's default button.
// - Alt with a letter is a mnemonic, never text: when no enabled control
//   takes it (its button is disabled, or no control has that letter) it is
//   dropped with a beep instead of being typed into the field, combo box or
//   list that has the focus. Ctrl+Alt (AltGr on some keyboards) still types.
#pragma once

namespace velmora {

// Installs the filter on the application, once; later calls do nothing.
// Needs a QApplication.
void InstallDialogKeys();

}  // namespace velmora
