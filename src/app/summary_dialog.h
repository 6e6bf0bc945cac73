// SummaryDialog: lists every setting that goes to the camera, marks each
// required value as set or missing, warns when the settings are not complete
// enough for streaming or for saving the video, and asks one question. What
// it lists comes from FormatSummary (summary_content.h), without a window. It
// also runs the transfer (through the camera session) and reports its result.
//
// Modes: 0 Save pressed ("OK" transfers), 1 leaving with unsaved changes
// ("&Transfer to camera" / "&Don't transfer to camera"), 2 leaving with
// nothing unsaved but the settings incomplete ("OK" leaves). The result is
// Accepted for any of those buttons, Rejected for Cancel, Escape and the
// close box. Whether a transfer ran and how it ended is in LastTransfer().
// The transfer itself goes through the camera session.
#pragma once

#include <QLabel>
#include <QString>

#include <array>
#include <vector>

#include "app/summary_content.h"
#include "camera/read_back.h"
#include "core/records.h"
#include "ui/open_dialog_list.h"
#include "ui/resources.h"
#include "ui/summary_mode.h"

class QPushButton;

namespace velmora {

class PictureLabel;
class CameraSession;
class CameraSettings;

class SummaryDialog : public TrackedDialog {
  Q_OBJECT

 public:
  static constexpr int kQuestionId = 1051;
  static constexpr int kWarningId = 1052;
  static constexpr int kWarningPictureId = 1063;
  static constexpr int kCameraPictureId = 1121;
  static constexpr int kPanelId = 1107;
  static constexpr int kTransferId = 1001;
  static constexpr int kOkId = 1075;
  static constexpr int kCancelId = 2;
  static constexpr int kRowCount = kSummaryRowCount;
  // The rows, top to bottom.
  using Row = SummaryRow;
  // Per row (in the order of Row, from index 0): label, value and icon control ids.
  static constexpr std::array<int, kRowCount> kLabelIds{1053, 1054, 1007, 1055, 1056,
                                                        1057, 1058, 1059, 1060, 1061};
  static constexpr std::array<int, kRowCount> kValueIds{1082, 1083, 1084, 1085, 1086,
                                                        1087, 1088, 1089, 1090, 1091};
  static constexpr std::array<int, kRowCount> kIconIds{1065, 1066, 1067, 1068, 1069,
                                                       1070, 1072, 1071, 1073, 1074};
  // The icons a row shows.
  static constexpr Picture kSetPng = Picture::SettingSet;
  static constexpr Picture kMissingPng = Picture::SettingMissing;

  // CameraChanged: nothing was written because the drive holds another
  // camera than the one that was read; the dialog has closed.
  enum class Transfer { NotRun, Completed, Failed, CameraChanged };

  explicit SummaryDialog(QWidget* owner = nullptr);
  ~SummaryDialog() override;

  void SetMode(SummaryMode mode) { mode_ = mode; }
  SummaryMode Mode() const { return mode_; }
  // The session whose settings are shown and transferred (not owned).
  void SetSession(CameraSession* session) { session_ = session; }
  CameraSession* Session() const { return session_; }

  // Lays the dialog out and fills it from the model for the current mode and
  // language. exec() does this itself; the gallery and tests call it to look
  // at a summary without running it.
  void Prepare();

  // How the last run's transfer went.
  Transfer LastTransfer() const { return lastTransfer_; }
  // The name the user knows a setting by, for saying that it does not fit.
  static QString SettingName(RecordText text);
  // "%1" is too long for the camera.
  static constexpr const char* kTooLongText = QT_TRID_NOOP("text-too-long");
  // The names of the settings a read-back found different, each once.
  static QString FieldNames(const std::vector<RecordField>& fields);
  // The camera did not keep "%1" as it was sent.
  static constexpr const char* kReadBackText = QT_TRID_NOOP("read-back-differs");

  // What a row shows.
  QString RowValue(Row row) const;
  bool RowShown(Row row) const;
  // The PNG id of a row's icon, 0 when hidden.
  Picture RowIcon(Row row) const;
  QString Question() const;
  // Empty while the warning is hidden.
  QString WarningText() const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* TransferButton() const { return transfer_; }
  QPushButton* CancelButton() const { return cancel_; }

  int exec() override;

 protected:
 private:
  void BuildControls();
  void Layout();
  void PlaceButtons();
  void Fill();
  void SetRow(Row row, bool shown, bool set, const QString& value);
  static int Index(Row row) { return static_cast<int>(row) - 1; }
  void OnTransferButton();
  void OnOkButton();
  void RunTransfer();

  SummaryMode mode_ = SummaryMode::Save;
  CameraSession* session_ = nullptr;
  Transfer lastTransfer_ = Transfer::NotRun;
  std::array<QLabel*, kRowCount> labels_{};
  std::array<QLabel*, kRowCount> values_{};
  std::array<PictureLabel*, kRowCount> icons_{};
  std::array<Picture, kRowCount> iconPng_{};
  std::array<QString, kRowCount> fullValues_;
  QLabel* question_ = nullptr;
  QLabel* warning_ = nullptr;
  PictureLabel* warningPicture_ = nullptr;
  PictureLabel* cameraPicture_ = nullptr;
  PictureLabel* panel_ = nullptr;
  QPushButton* transfer_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace velmora
