#include "ui/layout_metrics.h"

namespace velmora {
namespace {

LayoutMetrics g_metrics;

struct LanguageRow {
  int save;
  int summaryOk;        // when leaving unsaved
  int summaryTransfer;  // when leaving unsaved
  int snsInfo;
  int snsNotice;
};

LanguageRow RowFor(std::uint16_t language) {
  switch (language) {
    // Chinese without a territory ("zh") reads simplified Chinese, like 2052.
    case 0x0004:
    case 1028:
    case 2052:
      return {90, 100, 100, 0, 0};
    case 1041:
      return {90, 90, 90, 0, 0};
    case 1036:
      return {180, 210, 180, 30, 0};
    case 1031:
      return {120, 150, 120, 0, 20};
    case 1033:
    case 1040:
    case 1046:
    case 2070:
      return {120, 150, 120, 30, 0};
    case 1043:
    case 1049:
      return {120, 150, 120, 30, 20};
    case 1034:
    case 1038:
    case 1042:
      return {120, 150, 120, 0, 0};
    default:
      return {120, 150, 120, 30, 0};
  }
}

}  // namespace

LayoutMetrics ComputeLayoutMetrics(SummaryMode mode, std::uint16_t language) {
  const LanguageRow row = RowFor(language);
  LayoutMetrics metrics;
  metrics.SaveButtonWidth = row.save;
  metrics.SnsInfoExtraHeight = row.snsInfo;
  metrics.SnsNoticeExtraHeight = row.snsNotice;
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
