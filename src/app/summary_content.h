// SummaryContent: what the summary lists for a settings model, as text,
// without a window: per row whether it is shown, whether its value is set,
// and the value; and which warning (if any) goes above the question.
//
// Whether a value counts as set comes from the same readiness rules the
// settings window's status column uses, so the summary and the window never
// disagree. A value the camera holds but that could not be checked with its
// service (a channel whose title was not read, an account whose name was not
// read) is shown as such, never as missing.
#pragma once

#include <QString>

#include <array>

#include "core/camera_settings.h"

namespace velmora {

// The rows, top to bottom.
enum class SummaryRow {
  Ssid = 1,
  Password,
  Account,
  Channel,
  VideoSize,
  Recording,
  Title,
  Description,
  PostTo,
  Message,
};
inline constexpr int kSummaryRowCount = 10;

struct SummaryLine {
  bool shown = false;
  bool set = false;
  QString value;  // "Setup required" when shown but not set
};

struct SummaryContent {
  enum class Warning { None, DeliveryIncomplete, RecordingIncomplete };

  std::array<SummaryLine, kSummaryRowCount> lines;
  Warning warning = Warning::None;

  const SummaryLine& Line(SummaryRow row) const { return lines[static_cast<int>(row) - 1]; }
};

// In the user's language (the loaded string tables).
SummaryContent FormatSummary(const CameraSettings& settings);

}  // namespace velmora
