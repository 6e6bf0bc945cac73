// TransferResultDialog: the result of a transfer to the camera. The caller gives the
// caption and the two lines ("Transfer completed." / "Transfer failed." and
// what to do next); both lines wrap inside the dialog's width.
#pragma once

#include <QFont>
#include <QString>

#include "ui/open_dialog_list.h"

namespace velmora {

class WrappingLabel;

class TransferResultDialog : public TrackedDialog {
  Q_OBJECT

 public:
  TransferResultDialog(const QString& caption, const QString& firstLine, const QString& secondLine,
                       QWidget* parent = nullptr);
  ~TransferResultDialog() override;

  const QString& Caption() const { return caption; }
  const QString& FirstLine() const { return firstLine; }
  const QString& SecondLine() const { return secondLine; }

 private:
  QString caption;
  QString firstLine;
  QString secondLine;
  WrappingLabel* firstLineText = nullptr;
  WrappingLabel* secondLineText = nullptr;
};

}  // namespace velmora
