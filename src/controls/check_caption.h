// A check box whose caption is a label of its own (the box and its text are
// placed apart, and the text may wrap): a left click on the caption clicks
// the box, as a click on the box itself would; a disabled box ignores it.
#pragma once

class QAbstractButton;
class QLabel;

namespace velmora {

// Makes `caption` click `box` and tells screen readers that it names the
// box. Both must outlive nothing but each other: the caption's filter is a
// child of the caption.
void AttachCheckCaption(QLabel* caption, QAbstractButton* box);

}  // namespace velmora
