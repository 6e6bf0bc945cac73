// The per-language layout metrics.
#include <gtest/gtest.h>

#include "ui/language.h"
#include "ui/layout_metrics.h"

#include <map>
#include <string>

namespace velmora {
namespace {

// Checks the widths that the windows take from the UI language and the summary mode. The first
// test pins the numbers for each language, the second follows locale variables through the
// language choice to those numbers, and the last covers the stored metrics that are read back
// without arguments. Because the second test compares two computed results, it relies on the first
// for the widths themselves.
TEST(LayoutMetricsTable, EveryRowInEveryMode) {
  struct Row {
    std::uint16_t language;
    LayoutMetrics mode1;  // save, summary OK, summary transfer
    // Expected for both Save and LeaveIncomplete; LeaveUnsaved alone uses the other column.
    LayoutMetrics mode0;
  };
  const Row rows[] = {
      {1028, {90, 100, 100}, {90, 90, 90}},   {2052, {90, 100, 100}, {90, 90, 90}},
      {1041, {90, 90, 90}, {90, 90, 90}},     {1036, {180, 210, 180}, {180, 90, 90}},
      {1031, {120, 150, 120}, {120, 90, 90}}, {1033, {120, 150, 120}, {120, 90, 90}},
      {1040, {120, 150, 120}, {120, 90, 90}}, {1046, {120, 150, 120}, {120, 90, 90}},
      {2070, {120, 150, 120}, {120, 90, 90}}, {1043, {120, 150, 120}, {120, 90, 90}},
      {1049, {120, 150, 120}, {120, 90, 90}}, {1034, {120, 150, 120}, {120, 90, 90}},
      {1038, {120, 150, 120}, {120, 90, 90}}, {1042, {120, 150, 120}, {120, 90, 90}},
      {2057, {120, 150, 120}, {120, 90, 90}}, {3082, {120, 150, 120}, {120, 90, 90}},
      {0x0004, {90, 100, 100}, {90, 90, 90}}, {0x000A, {120, 150, 120}, {120, 90, 90}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ComputeLayoutMetrics(SummaryMode::LeaveUnsaved, row.language), row.mode1)
        << row.language;
    EXPECT_EQ(ComputeLayoutMetrics(SummaryMode::Save, row.language), row.mode0) << row.language;
    EXPECT_EQ(ComputeLayoutMetrics(SummaryMode::LeaveIncomplete, row.language), row.mode0)
        << row.language;
  }
}

// The locale variables as a user sets them, through the language choice to
// the row of the table that the windows get.
TEST(LayoutMetricsTable, LocaleSettingsReachTheirLanguagesRow) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    // The language whose widths are expected, which need not be the id chosen: bare "zh" has the
    // id 0x0004 in the name lookup, and that row holds the same widths as 2052.
    std::uint16_t row;
  };
  const Case cases[] = {
      {"LANG=zh", {{"LANG", "zh"}}, 2052},
      {"LANG=zh.UTF-8", {{"LANG", "zh.UTF-8"}}, 2052},
      {"LANGUAGE=zh", {{"LANGUAGE", "zh"}, {"LANG", "en_US.UTF-8"}}, 2052},
      {"LANG=zh_CN", {{"LANG", "zh_CN.UTF-8"}}, 2052},
      {"LANG=zh_TW", {{"LANG", "zh_TW.UTF-8"}}, 1028},
      {"LANG=fr_FR", {{"LANG", "fr_FR.UTF-8"}}, 1036},
      {"LANG=en_US", {{"LANG", "en_US.UTF-8"}}, 1033},
      {"nothing set", {}, 2057},
  };
  for (const Case& c : cases) {
    // Holds the case by reference, which is enough because the reader is used up within this pass
    // of the loop.
    const EnvironmentReader env = [&c](const char* name, std::string& value) {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return false;
      value = it->second;
      return true;
    };
    const std::uint16_t language = ChooseUiLanguage(env);
    for (SummaryMode mode :
         {SummaryMode::Save, SummaryMode::LeaveUnsaved, SummaryMode::LeaveIncomplete}) {
      EXPECT_EQ(ComputeLayoutMetrics(mode, language), ComputeLayoutMetrics(mode, c.row))
          << c.what << " mode " << static_cast<int>(mode);
    }
  }
}

// With the language fixed at 1036, changing the mode from LeaveUnsaved to Save must replace the
// whole stored set: 180, 210, 180 becomes 180, 90, 90.
TEST(LayoutMetricsTable, SetStoresTheLatestComputation) {
  SetLayoutMetrics(SummaryMode::LeaveUnsaved, 1036);
  EXPECT_EQ(CurrentLayoutMetrics(), (LayoutMetrics{180, 210, 180}));
  SetLayoutMetrics(SummaryMode::Save, 1036);
  EXPECT_EQ(CurrentLayoutMetrics(), (LayoutMetrics{180, 90, 90}));
  // The stored metrics outlive the test, so it ends on a fixed row and not on the French one.
  SetLayoutMetrics(SummaryMode::Save, 2057);
}

}  // namespace
}  // namespace velmora
