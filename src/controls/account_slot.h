// AccountSlot: one web account's line on the social-media page, laid out
// left to right: the switch that turns posting to the account on or off
// (shown only while an account is signed in), the account's picture or the
// service's mark under a frame, the line that names the account, and the
// Connect / Remove button. The page decides what the line says; the slot
// says when the user asks for something.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace velmora {

class PictureLabel;

class AccountSlot : public QWidget {
  Q_OBJECT
 public:
  enum class Status {
    SignedOut,  // the service's mark and name, "Connect", no switch
    SignedIn,   // the account's picture (or the mark) and name, "Remove", the switch
  };

  // `account` is the line that names the account; the slot lays it out.
  // The parts are named after their role ("postingSwitch", "picture",
  // "mark", "frame", "button").
  explicit AccountSlot(QLabel* account, QWidget* parent = nullptr);
  ~AccountSlot() override;

  // The pictures of the service's mark and of the frame over the picture.
  void SetArtwork(const QByteArray& markPng, const QByteArray& framePng);
  // The texts of the button in its two states and the name screen readers
  // give the switch and the pictures.
  void SetTexts(const QString& connect, const QString& remove, const QString& serviceName);

  // Signed in or out, with the line's text and whether posting is on.
  void Show(Status status, const QString& accountText, bool postingOn);
  Status CurrentStatus() const { return status_; }
  // The account's picture; empty shows the service's mark instead. Only a
  // signed-in slot shows a picture.
  void ShowPicture(const QByteArray& png);
  // The camera went away: the mark and the service's name, nothing else.
  void ShowService(const QString& serviceName);

  QCheckBox* PostingSwitch() const { return switch_; }
  QPushButton* Button() const { return button_; }
  QLabel* Account() const { return account_; }
  PictureLabel* Picture() const { return picture_; }
  PictureLabel* Mark() const { return mark_; }
  PictureLabel* Frame() const { return frame_; }

 signals:
  // The button was pressed: Connect when signed out, Remove when signed in.
  void ButtonPressed(velmora::AccountSlot::Status status);
  // The user turned posting to the account on or off.
  void PostingSwitched(bool on);

 private:
  void ShowButtonText();

  Status status_ = Status::SignedOut;
  QString connectText_;
  QString removeText_;
  QByteArray markPng_;
  QCheckBox* switch_;
  PictureLabel* picture_;
  PictureLabel* mark_;
  PictureLabel* frame_;
  QLabel* account_;
  QPushButton* button_;
};

}  // namespace velmora
