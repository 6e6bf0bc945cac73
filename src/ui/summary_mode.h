// What the summary dialog is shown for: it decides the question, the
// buttons and their widths.
#pragma once

namespace velmora {

enum class SummaryMode {
  Save,             // after Save: OK transfers
  LeaveUnsaved,     // leaving with changes not transferred: transfer or not, then leave
  LeaveIncomplete,  // leaving with settings incomplete: OK leaves anyway
};

}  // namespace velmora
