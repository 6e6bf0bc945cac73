// velmora-cli list: every removable USB drive, what it is and whether it is
// taken as a camera, or why not.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "camera/discovery.h"
#include "cli/cli.h"

namespace velmora::cli {

int RunList(CommandContext& context);

// The listing of one scan. `libraryProblem` is said first when not empty.
// `withoutGenericNode` names the drives that have no SCSI generic node (the
// sg module is not loaded), for which a camera-like drive gets a hint.
void WriteDriveList(const std::vector<DriveReport>& reports, const std::string& libraryProblem,
                    std::ostream& out, const std::vector<std::string>& withoutGenericNode = {});

}  // namespace velmora::cli
