/*
 * Feeds ParseFaultSpec tables of texts and checks both outcomes: a good text fills the spec with
 * faults in the order written, while a bad one returns false, says why and leaves the number of
 * faults in the spec unchanged. Accepted rows pair a text with its exact fault list, refused rows
 * with a piece of the message. The last test looks for the spelling of each fault in the help
 * text.
 */
#include "sim/fault_spec.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using K = Fault::Kind;

struct GoodCase {
  const char* text;
  // Entries are kind, value and operation. Operation 0 means the text had no "@op:", and value 0
  // also stands for a fault that takes none, so "timeout@op:6" gives Timeout, 0, 6.
  std::vector<Fault> expected;
};

TEST(ParseFaultSpec, AcceptsWellFormedSpecs) {
  const GoodCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"busy=19", {{K::Busy, 19, 0}}},
      {"repeat=3", {{K::Repeat, 3, 0}}},
      {"repeat=3@op:7", {{K::Repeat, 3, 7}}},
      {"illegal", {{K::Illegal, 0, 0}}},
      {"timeout", {{K::Timeout, 0, 0}}},
      {"timeout@op:6", {{K::Timeout, 0, 6}}},
      {"status=0x0101", {{K::Status, 0x0101, 0}}},
      {"status=0x0100@op:5", {{K::Status, 0x0100, 5}}},
      {"status=257", {{K::Status, 257, 0}}},
      {"fail@op:4", {{K::Fail, 0, 4}}},
      {"unplug=0", {{K::Unplug, 0, 0}}},
      {"unplug=12", {{K::Unplug, 12, 0}}},
      {"lasterror=1", {{K::LastError, 1, 0}}},
      {"lasterror=0xFF", {{K::LastError, 255, 0}}},
      {"descriptor,busy=1", {{K::Descriptor, 0, 0}, {K::Busy, 1, 0}}},
      {"busy=1000000", {{K::Busy, 1000000, 0}}},
      {"alter=5@op:6", {{K::Alter, 5, 6}}},
      {"alter=8175", {{K::Alter, 8175, 0}}},
      {"busy=2, repeat=1@op:3 ,lasterror=1",
       {{K::Busy, 2, 0}, {K::Repeat, 1, 3}, {K::LastError, 1, 0}}},
      {"status=0x0100@op:5,status=0x0101@op:6", {{K::Status, 0x100, 5}, {K::Status, 0x101, 6}}},
  };
  for (const auto& c : cases) {
    FaultSpec spec;
    std::string error;
    ASSERT_TRUE(ParseFaultSpec(c.text, spec, error)) << c.text << ": " << error;
    EXPECT_EQ(spec.faults, c.expected) << c.text;
  }
}

struct BadCase {
  const char* text;
  // A fragment of the message, so the wording around it can change without touching the table.
  const char* errorMentions;
};

TEST(ParseFaultSpec, RefusesMalformedSpecsWithAClearMessage) {
  // Limits are probed one step past the accepted table: 1000001 against 1000000, 8176 against
  // 8175. A number too large even for 64 bits, such as 99999999999999999999, is refused as no
  // number and not as out of range.
  const BadCase cases[] = {
      {"bogus", "unknown fault \"bogus\""},
      {"Busy=1", "unknown fault"},
      {"busy", "needs \"=value\""},
      {"busy=", "value must be a number"},
      {"busy=-1", "value must be a number"},
      {"busy=+1", "value must be a number"},
      {"busy=1x", "value must be a number"},
      {"busy=0x", "value must be a number"},
      {"busy=1000001", "from 0 to 1000000"},
      {"busy=99999999999999999999", "value must be a number"},
      {"status=0x10000", "from 0 to 65535"},
      {"lasterror=256", "from 0 to 255"},
      {"illegal=1", "takes no value"},
      {"timeout=5", "takes no value"},
      {"timeout@op:0", "operation must be 1 to 8"},
      {"timeout@op:9", "operation must be 1 to 8"},
      {"timeout@op:", "operation must be 1 to 8"},
      {"timeout@6", "expected \"@op:N\""},
      {"unplug=3@op:2", "takes no \"@op:\""},
      {"lasterror=1@op:8", "takes no \"@op:\""},
      {"descriptor@op:1", "takes no \"@op:\""},
      {"descriptor=1", "takes no value"},
      {"alter", "needs \"=value\""},
      {"alter=8176", "from 0 to 8175"},
      {"busy=1,,repeat=1", "empty fault"},
      {"busy=1,", "empty fault"},
      {",busy=1", "empty fault"},
      {"busy = 1", "unknown fault"},
  };
  for (const auto& c : cases) {
    FaultSpec spec;
    // The fault put in beforehand shows up a failed parse that clears the spec; starting from an
    // empty one, that would pass unnoticed.
    spec.faults.push_back({K::Busy, 7, 0});
    std::string error;
    EXPECT_FALSE(ParseFaultSpec(c.text, spec, error)) << c.text;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.text << " gave: " << error;
    ASSERT_EQ(spec.faults.size(), 1u) << "spec changed by a failed parse: " << c.text;
  }
}

TEST(FaultSpecHelp, NamesEveryFault) {
  const std::string help(FaultSpecHelp());
  for (const char* name : {"busy=", "repeat=", "illegal", "timeout", "status=", "fail",
                           "unplug=", "lasterror=", "descriptor", "alter=", "@op:"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace velmora
