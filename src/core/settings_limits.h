// What the user may enter for each transferable setting: the limits the pages
// put on their edit controls, and the room each text has in its camera record
// (field width - 1 bytes of UTF-8). The pages and the command-line tool share
// this one table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace velmora::limits {

// Longest texts the pages accept, in UTF-16 units.
inline constexpr std::size_t kSsidUnits = 32;
inline constexpr std::size_t kPasswordUnits = 64;
inline constexpr std::size_t kTitleUnits = 100;
inline constexpr std::size_t kDescriptionUnits = 100;
inline constexpr std::size_t kMessageUnits = 100;

// Security methods: 0 None, 1 WEP, 2 WPA.
inline constexpr std::int32_t kSecurityNone = 0;
inline constexpr std::int32_t kSecurityWep = 1;
inline constexpr std::int32_t kSecurityWpa = 2;
inline constexpr std::int32_t kSecurityMin = 0;
inline constexpr std::int32_t kSecurityMax = 2;
inline constexpr std::array<std::string_view, 3> kSecurityNames{"None", "WEP", "WPA"};

// Video-size codes the camera knows (labels: DefaultVideoSizeLabels()).
inline constexpr std::uint32_t kVideoSizeMin = 0;
inline constexpr std::uint32_t kVideoSizeMax = 3;

// Room in the records, in UTF-8 bytes.
inline constexpr std::size_t kSsidBytes = wifi_record::kSsidWidth - 1;                    // 32
inline constexpr std::size_t kPasswordBytes = wifi_record::kPasswordWidth - 1;            // 64
inline constexpr std::size_t kSnsTokenBytes = sns_record::kTokenWidth - 1;                // 1024
inline constexpr std::size_t kMessageBytes = sns_record::kMessageWidth - 1;               // 400
inline constexpr std::size_t kUstreamTokenBytes = ustream_record::kAccessTokenWidth - 1;  // 40
inline constexpr std::size_t kMacKeyBytes = ustream_record::kMacKeyWidth - 1;             // 40
inline constexpr std::size_t kChannelUrlBytes = ustream_record::kChannelUrlWidth - 1;     // 100
inline constexpr std::size_t kStreamTextBytes = ustream_record::kTextWidth - 1;           // 400

}  // namespace velmora::limits
