/*
 * Turns log entries and result details into text, one line per entry. FormatTransferLogEntry words
 * the line by event and leans on DescribeResult, which puts DescribeDetail's bracketed reason
 * after the text of the bare code. Line ends are left to the sink, so none may be added here.
 */
#include "camera/transfer_log.h"

#include <cstdio>
#include <cstring>

namespace velmora {
namespace {

// Pads with zeros and never shortens: 0 with 2 digits gives "00". The 16 bytes are ample for the
// widths 1, 2 and 4 asked for here.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string OperationName(std::uint16_t op) {
  switch (op) {
    case 1:
      return "GetCommandIds";
    case 2:
      return "WriteUstreamData";
    case 3:
      return "ReadUstreamData";
    case 4:
      return "WriteSnsInfo";
    case 5:
      return "ReadSnsInfo";
    case 6:
      return "WriteWifiApInfo";
    case 7:
      return "ReadWifiApInfo";
    case 8:
      return "GetLastErrorInfo";
    default:
      return "operation " + std::to_string(op);
  }
}

}  // namespace

// Names one reason at most: a camera in use hides sense data, and sense data hides errno.
std::string DescribeDetail(const ResultDetail& detail) {
  if (detail.inUse) return " (the camera is in use by another program)";
  if (detail.hasSense) {
    return " (sense " + Hex(detail.senseKey, 1) + "/" + Hex(detail.asc, 2) + "/" +
           Hex(detail.ascq, 2) + ")";
  }
  if (detail.systemError != 0) return " (" + std::string(std::strerror(detail.systemError)) + ")";
  return {};
}

std::string DescribeResult(ResultCode code, const ResultDetail& detail) {
  return DescribeResult(code) + DescribeDetail(detail);
}

std::string FormatTransferLogEntry(const TransferLogEntry& e) {
  const std::string op = OperationName(e.operation);
  switch (e.event) {
    case TransferLogEntry::Event::Open:
      if (e.result == rc::kSuccess) return e.drive + ": opened for " + op;
      return e.drive + ": cannot open for " + op + ": " + DescribeResult(e.result, e.detail);
    case TransferLogEntry::Event::Phase: {
      std::string line = op + (e.toDevice ? " command phase" : " response phase") + ", send " +
                         std::to_string(e.attempt) + ", 8192-byte block";
      if (e.toDevice) line += ", payload " + std::to_string(e.payloadLength) + " bytes";
      line += ": " + e.transfer;
      // Without sense data or errno nothing is added, even when inUse is set.
      if (e.detail.hasSense || e.detail.systemError != 0) line += DescribeDetail(e.detail);
      return line;
    }
    case TransferLogEntry::Event::Wait:
      return op + ": camera " + e.reason + ", waiting " + std::to_string(e.waitMilliseconds) +
             " ms";
    case TransferLogEntry::Event::Completed:
      // Reads carry a length of 0 and so leave out the payload part.
      return op + ": result " + DescribeResult(e.result, e.detail) + ", status word 0x" +
             Hex(e.statusWord, 4) +
             (e.payloadLength > 0 ? ", payload " + std::to_string(e.payloadLength) + " bytes"
                                  : "") +
             ", exchanges " + std::to_string(e.attempt);
  }
  return {};
}

}  // namespace velmora
