// The Linux IdentificationLibrary adapter: libstelvane.so bound with dlopen
// from a fixed, absolute path, its exports looked up by name at each use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/identification_library.h"

namespace velmora {

// Where the program loads libstelvane.so from: the program's private library
// folder (LibraryBesideProgram), found through /proc/self/exe. The build tree
// and an installation have the same layout. Never the current directory.
// Empty when the program's own path cannot be read.
std::string DefaultStelvanePath();

class StelvaneLibrary : public IdentificationLibrary {
 public:
  // `path` must be absolute; a relative path is refused by Bind, so that the
  // library is never looked for in the current directory or the search path.
  explicit StelvaneLibrary(std::string path = DefaultStelvanePath());
  ~StelvaneLibrary() override;
  StelvaneLibrary(const StelvaneLibrary&) = delete;
  StelvaneLibrary& operator=(const StelvaneLibrary&) = delete;

  bool Bind() override;
  void Unbind() override;
  bool IsBound() const override;
  // "cannot load the identification library PATH: WHY" after a failed Bind.
  std::string BindProblem() const override;
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override;
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override;

  const std::string& Path() const { return path_; }
  // dlerror() text of the last failed Bind, for diagnostics.
  const std::string& BindError() const { return bindError_; }

 private:
  void* Lookup(const char* name) const;

  std::string path_;
  std::string bindError_;
  void* handle_ = nullptr;
};

}  // namespace velmora
