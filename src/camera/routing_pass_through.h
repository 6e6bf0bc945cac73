// A PassThrough that sends "virtual:" drives to the virtual camera's port and
// every other drive to the system's adapter, so that the virtual camera goes
// through the same transport as a real one.
#pragma once

#include "camera/pass_through.h"

namespace velmora {

class RoutingPassThrough : public PassThrough {
 public:
  // Both ports must outlive this object.
  RoutingPassThrough(PassThrough& virtualPort, PassThrough& systemPort)
      : virtual_(virtualPort), system_(systemPort) {}

  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override;

 private:
  PassThrough& virtual_;
  PassThrough& system_;
};

}  // namespace velmora
