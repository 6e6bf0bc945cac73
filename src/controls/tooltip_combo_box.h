// TooltipComboBox: a drop-down combo box that shows the full text of an entry
// when it does not fit: for the entry under the mouse in the open list, and
// for the closed box's own text when the mouse rests on it. The streaming
// page uses it for its channel list, whose titles are often longer than the
// box is wide.
//
// The tip is one small frameless window shared by every TooltipComboBox of the
// process: created with the first box, destroyed with the last. It covers the
// entry with the whole text (measured in the tip font, 2 pixels of margin on
// every side), never takes the focus or the mouse, and hides itself 9 seconds
// after it was shown, when the mouse leaves, or when the mouse moves onto an
// entry that fits. A text that fits exactly gets no tip.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace velmora {

// The shared tip window.
class ComboItemTooltip : public QWidget {
  Q_OBJECT

 public:
  ComboItemTooltip();
  ~ComboItemTooltip() override;

  const QString& Text() const { return text_; }
  void SetText(const QString& text);
  // Places the tip at `globalRect` on top of everything, shows it without
  // activating it and (re)starts the hide timer.
  void ShowAt(const QRect& globalRect);
  // Hides the tip and stops the hide timer.
  void HideTip();
  const QTimer& HideTimer() const { return hideTimer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QTimer hideTimer_;
};

class TooltipComboBox : public QComboBox {
  Q_OBJECT

 public:
  // How long a tip stays up when nothing else hides it.
  static constexpr int kTipTimeoutMs = 9000;
  // How long the mouse must rest on the closed box before its tip shows.
  static constexpr int kHoverDelayMs = 400;
  // Margin of the tip around the measured text, on every side.
  static constexpr int kTipMargin = 2;

  explicit TooltipComboBox(QWidget* parent = nullptr);
  ~TooltipComboBox() override;

  // Whether this box shows tips at all (true from construction).
  bool TipsEnabled() const { return tipsEnabled; }
  void SetTipsEnabled(bool enabled);

  // The shared tip window; null while no TooltipComboBox exists.
  static ComboItemTooltip* TooltipWindow();
  // The font tips are measured and drawn in (the system's tooltip font).
  static QFont TooltipFont();
  // Row of the open list's entry the tip was last put up or refused for
  // (it may have hidden since), -1 once the mouse left the list.
  static int TipItem();
  // How many times a tip was put up (text and place set, timer started);
  // moving within one overflowing entry does not put it up again.
  static int TipShowCount();

  // The rectangle, in this box's coordinates, that the closed box's text
  // must fit in: the box shrunk by 2 pixels on every side and narrowed by
  // the drop button's width.
  QRect ClosedTextRect() const;
  // The mouse rests on the closed box and its hover has not fired yet.
  bool HoverPending() const { return hoverTimer.isActive(); }

  void showPopup() override;
  void hidePopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void WatchChildren();
  void StartTracking();
  void OnHover();
  void ShowListTip(int row);
  void ShowTextTip(QWidget* window, const QString& text, const QRect& rect);
  void HideTip();
  bool TipIsOurs() const;

  bool tipsEnabled = true;
  QRect buttonRect;       // the drop button, in this box's coordinates
  bool tracking = false;  // a hover request for the closed box is pending or done
  QTimer hoverTimer;
  QPointer<QWidget> watchedViewport;
  QPointer<QWidget> watchedEdit;
};

}  // namespace velmora
