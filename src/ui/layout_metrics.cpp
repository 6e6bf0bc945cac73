/*
 * Turns a language id and a summary mode into button widths. Ids without a row of their own share
 * the default one. SetLayoutMetrics overwrites a single shared object, so a reference from
 * CurrentLayoutMetrics shows the new values too.
 */
#include "ui/layout_metrics.h"

namespace velmora {
namespace {

LayoutMetrics g_metrics;

struct LanguageRow {
  int save;
  int summaryOk;        // when leaving unsaved
  int summaryTransfer;  // when leaving unsaved
};

LanguageRow RowFor(std::uint16_t language) {
  switch (language) {
    // Chinese without a territory ("zh") reads simplified Chinese, like 2052.
    case 0x0004:
    case 1028:
    case 2052:
      return {90, 100, 100};
    case 1041:
      return {90, 90, 90};
    case 1036:
      return {180, 210, 180};
    default:
      return {120, 150, 120};
  }
}

}  // namespace

LayoutMetrics ComputeLayoutMetrics(SummaryMode mode, std::uint16_t language) {
  const LanguageRow row = RowFor(language);
  LayoutMetrics metrics;
  metrics.SaveButtonWidth = row.save;
  // For 1036 this gives a pair of 210 and 180; in other modes both stay at 90 and only Save
  // widens, to 180.
  if (mode == SummaryMode::LeaveUnsaved) {
    metrics.SummaryOkButtonWidth = row.summaryOk;
    metrics.SummaryTransferButtonWidth = row.summaryTransfer;
  }
  return metrics;
}

void SetLayoutMetrics(SummaryMode mode, std::uint16_t language) {
  g_metrics = ComputeLayoutMetrics(mode, language);
}

const LayoutMetrics& CurrentLayoutMetrics() { return g_metrics; }

}  // namespace velmora
