// LayoutMetrics: the few control sizes that depend on the language (some
// languages need wider buttons or taller notes) and, for the summary dialog's
// button pair, on the summary mode.
#pragma once

#include <cstdint>

#include "ui/summary_mode.h"

namespace velmora {

struct LayoutMetrics {
  int SaveButtonWidth = 90;             // main window's Save button
  int SummaryOkButtonWidth = 90;        // summary: right-hand button of the pair
  int SummaryTransferButtonWidth = 90;  // summary: left-hand button ("Transfer to camera")
  int SnsInfoExtraHeight = 0;           // added to the 16-pixel info text of the social-media page
  int SnsNoticeExtraHeight = 0;         // added to the 36-pixel notice of the social-media page

  friend bool operator==(const LayoutMetrics&, const LayoutMetrics&) = default;
};

// The metrics for a summary mode and a language id. Only LeaveUnsaved
// shows the transfer button, so only it widens the button pair; the other
// modes leave the pair at 90.
LayoutMetrics ComputeLayoutMetrics(SummaryMode mode, std::uint16_t language);

// Recomputes the process-wide metrics; window thread only.
void SetLayoutMetrics(SummaryMode mode, std::uint16_t language);
const LayoutMetrics& CurrentLayoutMetrics();

}  // namespace velmora
