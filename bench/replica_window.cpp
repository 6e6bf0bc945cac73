// velmora-bench-replica [--exit-when-ready]: the reference of the window
// benchmark, a plain Qt Widgets window with the widgets of the settings
// window's Wi-Fi page and nothing behind them: the camera line, a navigation
// list of three two-line items with their status pictures, the page's title
// and subtitle, three labels, two edits, a combo box, a check box with its
// caption, two buttons, a four-line wrapped notice and the Save button. It is
// drawn with the program's pictures (read from the source tree) and the same
// font face and sizes. With --exit-when-ready it ends as soon as the window
// has been painted once, as the program does with the same option.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstring>

#include "first_paint_window.h"

namespace {

QString Picture(int id) { return QStringLiteral(VELMORA_PNG_DIR "/%1.png").arg(id); }

// A font whose line (ascent plus descent) fits `cell` pixels, as the
// program sizes its fonts.
QFont CellFont(const QString& family, int cell) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  font.setPixelSize(256);
  const double perEm = QFontMetricsF(font).height() / 256.0;
  font.setPixelSize(std::max(1, static_cast<int>(std::floor(cell / std::max(1.0, perEm)))));
  return font;
}

QLabel* Label(QWidget* parent, const QString& text, const QFont& font, const QRect& at) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setGeometry(at);
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  bool exitWhenReady = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exit-when-ready") == 0) exitWhenReady = true;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QIcon icon;
  for (int edge : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(VELMORA_ICON_DIR "/velmora-%1.png").arg(edge), QSize(edge, edge));
  QApplication::setWindowIcon(icon);

  // The program's face where installed, else the platform's.
  QString family = QStringLiteral("Meiryo UI");
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
    family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  const QFont f12 = CellFont(family, 16), f14 = CellFont(family, 19), f16 = CellFont(family, 21);
  const QFont navSmall = CellFont(family, 9), navLarge = CellFont(family, 12);

  FirstPaintWindow window(exitWhenReady);
  window.setWindowTitle(QStringLiteral("Velmora"));
  window.setFixedSize(1092, 652);
  window.setAutoFillBackground(true);
  QPalette background = window.palette();
  background.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  window.setPalette(background);

  Label(&window, QStringLiteral("Velmora camera VC-100 (serial 0123456789)"), f14,
        {22, 19, 1042, 19});
  const char* items[] = {"Wi-Fi", "Streaming service", "Social media"};
  const int pictures[] = {134, 135, 172};
  for (int i = 0; i < 3; ++i) {
    const int top = 58 + 56 * i;
    auto* item = Label(&window, QString(), navLarge, {23, top, 188, 56});
    item->setAutoFillBackground(i == 0);
    Label(&window, QString::fromLatin1(items[i]), navLarge, {38, top + 13, 158, 16});
    Label(&window, QStringLiteral("Settings complete"), navSmall, {56, top + 31, 158, 16});
    auto* status = new QLabel(&window);
    status->setPixmap(QPixmap(Picture(pictures[i])));
    status->setGeometry(38, top + 31, 16, 16);
  }

  auto* page = new QWidget(&window);
  page->setGeometry(223, 59, 840, 523);
  Label(page, QStringLiteral("Wi-Fi access point"), f16, {22, 19, 796, 21});
  Label(page, QStringLiteral("The network the camera connects to for streaming."), f12,
        {22, 51, 796, 16});
  Label(page, QStringLiteral("Network name (SSID)"), f12, {22, 114, 190, 23});
  auto* ssid = new QLineEdit(QStringLiteral("HomeNetwork"), page);
  ssid->setFont(f12);
  ssid->setGeometry(217, 111, 332, 23);
  auto* choose = new QPushButton(QStringLiteral("Choose..."), page);
  choose->setGeometry(564, 112, 90, 21);
  Label(page, QStringLiteral("Security"), f12, {22, 159, 190, 23});
  auto* security = new QComboBox(page);
  security->setFont(f12);
  security->addItems({QStringLiteral("None"), QStringLiteral("WEP"), QStringLiteral("WPA2")});
  security->setGeometry(217, 156, 332, 23);
  Label(page, QStringLiteral("Password"), f12, {22, 204, 190, 23});
  auto* password = new QLineEdit(QStringLiteral("secret"), page);
  password->setFont(f12);
  password->setEchoMode(QLineEdit::Password);
  password->setGeometry(217, 201, 332, 23);
  auto* show = new QCheckBox(page);
  show->setGeometry(217, 237, 16, 16);
  Label(page, QStringLiteral("Show the password"), f12, {235, 237, 332, 16});
  auto* warning = Label(page,
                        QStringLiteral("The camera connects only to access points of 2.4 GHz. "
                                       "Networks whose name or password uses characters the "
                                       "camera cannot store are refused when saving; choose a "
                                       "network from the list to take its name and security "
                                       "exactly as the access point announces them."),
                        f12, {217, 266, 601, 60});
  warning->setWordWrap(true);
  auto* clear = new QPushButton(QStringLiteral("Clear"), page);
  clear->setGeometry(664, 112, 90, 21);

  auto* save = new QPushButton(QStringLiteral("Save"), &window);
  save->setGeometry(1064 - 90, 652 - 31, 90, 21);
  window.show();
  return application.exec();
}
