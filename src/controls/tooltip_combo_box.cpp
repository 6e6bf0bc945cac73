#include "controls/tooltip_combo_box.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace velmora {
namespace {

// State shared by every TooltipComboBox of the process (window thread only).
QPointer<ComboItemTooltip> g_tooltip;
int g_liveBoxes = 0;
int g_tipItem = -1;
int g_showCount = 0;
const TooltipComboBox* g_tipOwner = nullptr;

// The size the text takes on one line in the tip font; "&" is an ordinary
// character here, not a mnemonic marker.
QSize MeasureText(const QString& text) {
  return QFontMetrics(TooltipComboBox::TooltipFont()).size(Qt::TextSingleLine, text);
}

}  // namespace

ComboItemTooltip::ComboItemTooltip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFont(QToolTip::font());
  setCursor(Qt::ArrowCursor);
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(TooltipComboBox::kTipTimeoutMs);
  connect(&hideTimer_, &QTimer::timeout, this, &ComboItemTooltip::HideTip);
}

ComboItemTooltip::~ComboItemTooltip() = default;

void ComboItemTooltip::SetText(const QString& text) {
  text_ = text;
  update();
}

void ComboItemTooltip::ShowAt(const QRect& globalRect) {
  setGeometry(globalRect);
  show();
  hideTimer_.start();
}

void ComboItemTooltip::HideTip() {
  hideTimer_.stop();
  hide();
}

void ComboItemTooltip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, palette().color(QPalette::ToolTipBase));
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ToolTipText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

TooltipComboBox::TooltipComboBox(QWidget* parent) : QComboBox(parent) {
  ++g_liveBoxes;
  if (g_tooltip.isNull()) g_tooltip = new ComboItemTooltip;
  setMouseTracking(true);
  hoverTimer.setSingleShot(true);
  hoverTimer.setInterval(kHoverDelayMs);
  connect(&hoverTimer, &QTimer::timeout, this, &TooltipComboBox::OnHover);
  WatchChildren();
}

TooltipComboBox::~TooltipComboBox() {
  if (TipIsOurs()) HideTip();
  if (watchedViewport) watchedViewport->removeEventFilter(this);
  if (watchedEdit) watchedEdit->removeEventFilter(this);
  if (--g_liveBoxes == 0) {
    delete g_tooltip.data();
    g_tipItem = -1;
    g_tipOwner = nullptr;
  }
}

void TooltipComboBox::SetTipsEnabled(bool enabled) {
  tipsEnabled = enabled;
  if (!enabled) {
    hoverTimer.stop();
    tracking = false;
    if (TipIsOurs()) HideTip();
  }
}

ComboItemTooltip* TooltipComboBox::TooltipWindow() { return g_tooltip.data(); }

QFont TooltipComboBox::TooltipFont() { return g_tooltip ? g_tooltip->font() : QToolTip::font(); }

int TooltipComboBox::TipItem() { return g_tipItem; }

int TooltipComboBox::TipShowCount() { return g_showCount; }

QRect TooltipComboBox::ClosedTextRect() const {
  QRect area = rect().adjusted(2, 2, -2, -2);
  area.setRight(area.right() - buttonRect.width());
  return area;
}

void TooltipComboBox::showPopup() {
  // The closed box's tip would cover the list.
  hoverTimer.stop();
  if (TipIsOurs()) HideTip();
  g_tipItem = -1;
  WatchChildren();
  QComboBox::showPopup();
}

void TooltipComboBox::hidePopup() {
  QComboBox::hidePopup();
  if (TipIsOurs()) HideTip();
  g_tipItem = -1;
}

// The list view and the edit field can be replaced (setView, setEditable);
// whichever are current get watched.
void TooltipComboBox::WatchChildren() {
  QWidget* viewport = view() ? view()->viewport() : nullptr;
  if (viewport != watchedViewport) {
    if (watchedViewport) watchedViewport->removeEventFilter(this);
    watchedViewport = viewport;
    if (viewport) viewport->installEventFilter(this);
  }
  QWidget* edit = lineEdit();
  if (edit != watchedEdit) {
    if (watchedEdit) watchedEdit->removeEventFilter(this);
    watchedEdit = edit;
    if (edit) {
      edit->setMouseTracking(true);
      edit->installEventFilter(this);
    }
  }
  QStyleOptionComboBox option;
  initStyleOption(&option);
  buttonRect =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

bool TooltipComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (tipsEnabled && watched == watchedViewport && watchedViewport) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watchedViewport->rect().contains(point)) {
          const QModelIndex index = view()->indexAt(point);
          if (index.isValid()) ShowListTip(index.row());
        } else {
          g_tipItem = -1;
          if (TipIsOurs()) HideTip();
        }
        break;
      }
      case QEvent::Leave:
      case QEvent::Hide:
        g_tipItem = -1;
        if (TipIsOurs()) HideTip();
        break;
      default:
        break;
    }
  } else if (tipsEnabled && watched == watchedEdit && watchedEdit) {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::MouseMove:
        StartTracking();
        break;
      case QEvent::Leave:
        g_tipItem = -1;
        tracking = false;
        hoverTimer.stop();
        if (TipIsOurs()) HideTip();
        break;
      case QEvent::MouseButtonPress:
        if (TipIsOurs()) HideTip();
        break;
      default:
        break;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void TooltipComboBox::mouseMoveEvent(QMouseEvent* event) {
  if (tipsEnabled) StartTracking();
  QComboBox::mouseMoveEvent(event);
}

void TooltipComboBox::mousePressEvent(QMouseEvent* event) {
  hoverTimer.stop();
  if (TipIsOurs()) HideTip();
  QComboBox::mousePressEvent(event);
}

// The box may have become editable (or got a new view) since it was last
// looked at; the mouse always enters the box before it rests on its parts.
void TooltipComboBox::enterEvent(QEnterEvent* event) {
  WatchChildren();
  QComboBox::enterEvent(event);
}

void TooltipComboBox::leaveEvent(QEvent* event) {
  tracking = false;
  hoverTimer.stop();
  // A tip of the open list stays; the list has its own leave.
  if (TipIsOurs() && !view()->isVisible()) HideTip();
  QComboBox::leaveEvent(event);
}

void TooltipComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  WatchChildren();
}

// A hover fires once the mouse has rested for the hover time; it is asked
// for again only after the mouse has left. Each move before it fires starts
// the wait again.
void TooltipComboBox::StartTracking() {
  if (!tracking) {
    tracking = true;
    hoverTimer.start();
  } else if (hoverTimer.isActive()) {
    hoverTimer.start();
  }
}

void TooltipComboBox::OnHover() {
  if (!tipsEnabled || !isVisible() || view()->isVisible()) return;
  // An editable box shows its text in the edit field, a plain one in the
  // box itself beside the drop button.
  if (auto* edit = qobject_cast<QLineEdit*>(watchedEdit.data())) {
    ShowTextTip(edit, edit->text(), edit->rect());
  } else {
    ShowTextTip(this, currentText(), ClosedTextRect());
  }
}

void TooltipComboBox::ShowListTip(int row) {
  QAbstractItemView* list = view();
  if (row < 0 || row >= list->model()->rowCount(list->rootIndex()) || row == g_tipItem) return;
  g_tipItem = row;
  const QModelIndex index = list->model()->index(row, modelColumn(), list->rootIndex());
  const QString text = index.data(Qt::DisplayRole).toString();
  // The entry as far as the list shows it: a row may reach past the list's
  // edge, and what lies beyond it is cut off.
  const QRect item = list->visualRect(index) & list->viewport()->rect();
  const QSize measured = MeasureText(text);
  if (measured.width() > item.width()) {
    const QRect tip = QRect(item.topLeft(), measured)
                          .adjusted(-kTipMargin, -kTipMargin, kTipMargin, kTipMargin)
                          .translated(list->viewport()->mapToGlobal(QPoint(0, 0)));
    g_tipOwner = this;
    g_tooltip->HideTip();
    g_tooltip->SetText(text);
    g_tooltip->ShowAt(tip);
    ++g_showCount;
  } else {
    HideTip();
  }
}

void TooltipComboBox::ShowTextTip(QWidget* window, const QString& text, const QRect& rect) {
  const QSize measured = MeasureText(text);
  if (measured.width() > rect.width()) {
    const QRect tip = QRect(rect.topLeft(), measured)
                          .adjusted(-kTipMargin, -kTipMargin, kTipMargin, kTipMargin)
                          .translated(window->mapToGlobal(QPoint(0, 0)));
    g_tipOwner = this;
    g_tooltip->HideTip();
    g_tooltip->SetText(text);
    g_tooltip->ShowAt(tip);
    ++g_showCount;
  } else {
    HideTip();
  }
}

void TooltipComboBox::HideTip() {
  if (g_tooltip) g_tooltip->HideTip();
  g_tipOwner = nullptr;
}

bool TooltipComboBox::TipIsOurs() const { return g_tipOwner == this; }

}  // namespace velmora
