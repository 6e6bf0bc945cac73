// LayoutMetrics: the few button widths that depend on the language (some
// languages need wider buttons) and, for the summary dialog's button pair,
// on the summary mode. Every other distance is in controls/metrics.h; texts
// that need more lines grow their rows there.
#pragma once

#include <cstdint>

#include "ui/summary_mode.h"

namespace velmora {

struct LayoutMetrics {
  int SaveButtonWidth = 90;             // main window's Save button
  int SummaryOkButtonWidth = 90;        // summary: right-hand button of the pair
  int SummaryTransferButtonWidth = 90;  // summary: left-hand button ("Transfer to camera")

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
