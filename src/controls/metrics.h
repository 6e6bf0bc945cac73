// The design's measures at 1x, in one table: the margins, spacings and
// control sizes that the settings pages and the small dialogs lay their
// controls out with. The layouts take every distance from here; a text that
// needs more room than these give (a long translation, a large font) grows
// its row or its dialog instead of being cut.
//
// The few widths that depend on the language are in ui/layout_metrics.h.
#pragma once

#include <QMargins>
#include <QSize>

namespace velmora::metrics {

// A settings page (840 x 523 in the main window).
inline constexpr QMargins kPageMargins{22, 19, 22, 22};
inline constexpr int kPageTitleHeight = 21;      // the page's title line
inline constexpr int kPageTitleSpacing = 11;     // title to the description below it
inline constexpr int kPageDescriptionRoom = 60;  // the description and the room under it
// The form of a page: labels on the left, their fields beside them.
inline constexpr int kLabelColumnWidth = 190;
inline constexpr int kColumnSpacing = 5;           // label to field, and between a line's parts
inline constexpr int kFieldWidth = 332;            // line edits, combo boxes, the multi-line fields
inline constexpr int kFieldHeight = 23;            // line edits and combo boxes
inline constexpr int kTextFieldHeight = 95;        // the multi-line fields
inline constexpr int kRowSpacing = 22;             // between two rows of fields
inline constexpr int kCheckRowSpacing = 19;        // above and below a row with a check box
inline constexpr int kAccountRowSpacing = 15;      // between two account lines
inline constexpr int kParagraphSpacing = 20;       // a notice to the field after it
inline constexpr int kNoteSpacing = 13;            // a field to the note that belongs to it
inline constexpr int kLineSpacing = 8;             // one note to the next
inline constexpr int kFieldButtonSpacing = 15;     // a field to the button beside it
inline constexpr int kCheckBoxSide = 13;           // a check box without a caption of its own
inline constexpr int kCaptionSpacing = 5;          // a check box to its caption
inline constexpr int kPictureSide = 32;            // an account's picture
inline constexpr QSize kServiceMarkSize{116, 32};  // the streaming service's mark
inline constexpr int kAccountTextWidth = 287;      // the line naming a web account
inline constexpr int kNoticeHeight = 60;           // the Wi-Fi page's notice, at least
inline constexpr int kAccountNoticeHeight = 36;    // the note below the web accounts, at least
inline constexpr int kServiceNoticeHeight = 48;    // a page's service notice, at least

// Buttons, on pages and in dialogs: at least this size, wider where their
// text needs it.
inline constexpr QSize kButtonSize{90, 21};
inline constexpr int kButtonSpacing = 9;  // between the buttons of a dialog's button row

// The small dialogs. A message's texts end 22 pixels from the right edge,
// its buttons 12.
inline constexpr QMargins kMessageDialogMargins{22, 22, 12, 32};
inline constexpr int kMessageTextInset = 10;         // texts to the right margin of the buttons
inline constexpr int kMessageTextHeight = 16;        // a line of a message, at least
inline constexpr int kMessagePictureSide = 32;       // a message's warning sign
inline constexpr int kMessagePictureSpacing = 15;    // a picture to the text beside it
inline constexpr int kMessageFirstLineRoom = 24;     // the result's first line and room below it
inline constexpr int kMessageSecondLineHeight = 80;  // and its second line
inline constexpr int kMessageButtonSpacing = 1;      // the last text to the buttons, at least
// The About box: the program's picture, its name, version, copyright and
// the licence link one below the other.
inline constexpr QMargins kAboutDialogMargins{22, 22, 12, 10};
inline constexpr int kAboutPictureSide = 64;
inline constexpr int kAboutNameHeight = 21;  // the program's name, at least
inline constexpr int kAboutLineHeight = 12;  // each line below it, at least
inline constexpr int kAboutNameSpacing = 6;
inline constexpr int kAboutLineSpacing = 2;
inline constexpr int kAboutLinkSpacing = 14;
// The dialogs with a list: the licence notices and the network list.
inline constexpr QMargins kListDialogMargins{22, 22, 22, 10};
inline constexpr int kListButtonSpacing = 38;     // the licence notices to the button row
inline constexpr int kListTitleSpacing = 15;      // network list: title to description
inline constexpr int kListSpacing = 42;           // network list: description to list
inline constexpr int kListStateSpacing = 15;      // network list: list to the scan's state
inline constexpr int kListSavedSpacing = 9;       // network list: state to "Use the saved password"
inline constexpr int kListSavedStateSpacing = 6;  // network list: that box to why it failed
inline constexpr QSize kNetworkListSize{232, 84};

}  // namespace velmora::metrics
