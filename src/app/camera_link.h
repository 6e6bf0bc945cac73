// CameraLink: the camera link state that the connection dialog ConnectionDialog
// holds, without any window: the ports the link runs on, discovery (camera
// list, drive string, identity texts) and the connection object (stored
// records, settings model and snapshot).
//
// The ports come from MakeCameraPorts (ports/camera_ports.h), the one place
// both front ends build them; tests build ports around the virtual camera
// with MakeVirtualCameraPorts. Every exchange is logged to the Qt logging
// category "velmora.camera", silent unless enabled, for example with
// QT_LOGGING_RULES="velmora.camera.debug=true".
#pragma once

#include <QLoggingCategory>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "camera/pass_through.h"
#include "camera/transfer_log.h"
#include "ports/camera_ports.h"

Q_DECLARE_LOGGING_CATEGORY(lcVelmoraCamera)

namespace velmora {

// The transfer log of the program: one debug message per entry in the
// "velmora.camera" category.
class QtTransferLog : public TransferLog {
 public:
  void Write(const TransferLogEntry& entry) override;
};

class CameraLink {
 public:
  // Binds the identification library at once; without it only the virtual
  // camera can be found.
  explicit CameraLink(CameraPorts ports);
  ~CameraLink();
  CameraLink(const CameraLink&) = delete;
  CameraLink& operator=(const CameraLink&) = delete;

  CameraDiscovery& Discovery() { return *discovery_; }
  CameraConnection& Connection() { return *connection_; }

  // Rescans the drives and points the connection at the first camera.
  // Returns the number of cameras (0, 1 or 2).
  std::size_t ScanForCameras();
  std::size_t CameraCount() const;
  // The removable drives as the catalog lists them now.
  std::vector<DriveInfo> Drives() { return ports_.catalog->ListRemovableDrives(); }

  // The three records, then the model and its snapshot. A camera whose
  // records cannot be read still counts as connected, but is not used until
  // a later read succeeds (ReadFailed).
  ReadAllResult ReadRecords();
  // True when the camera of the last scan has had all three records read.
  bool RecordsRead() const { return connection_->AllRecordsRead(); }
  // True when the last read of the camera of the last scan failed; the
  // codes are in LastRead().
  bool ReadFailed() const { return readAttempted_ && !RecordsRead(); }
  const ReadAllResult& LastRead() const { return lastRead_; }

  // The camera went away or another one appeared: the camera list is
  // emptied, so that nothing goes on with the camera that was found.
  void ForgetCameras();

  // Drives of the last scan that look like a camera but may not be opened
  // by this user.
  std::vector<std::string> DrivesWithoutPermission() const;

 private:
  CameraPorts ports_;
  QtTransferLog log_;
  std::unique_ptr<CameraConnection> connection_;
  std::unique_ptr<CameraDiscovery> discovery_;
  ReadAllResult lastRead_;
  bool readAttempted_ = false;
};

}  // namespace velmora
