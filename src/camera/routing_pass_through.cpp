/*
 * Picks one of two ports by drive name and passes on its device and error unchanged.
 */
#include "camera/routing_pass_through.h"

namespace velmora {

std::unique_ptr<PassThroughDevice> RoutingPassThrough::Open(const std::string& drive,
                                                            ResultCode& error) {
  return IsVirtualDrive(drive) ? virtual_.Open(drive, error) : system_.Open(drive, error);
}

}  // namespace velmora
