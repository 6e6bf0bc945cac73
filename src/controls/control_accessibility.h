// What a screen reader hears about the custom-painted controls. Qt describes
// its own widgets; these draw their texts and pictures themselves, so their
// role, name and state are given here:
//   NavigationItem     a page tab named by its page, selected while its page is
//                 shown, with a press action that shows the page;
//   WrappingLabel static text with the text it shows;
//   PictureLabel  a graphic named by its accessibleName.
#pragma once

namespace velmora {

// Installs the description of the custom controls with Qt's accessibility
// (once per process; later calls do nothing). The controls call it when
// they are made.
void InstallControlAccessibility();

}  // namespace velmora
