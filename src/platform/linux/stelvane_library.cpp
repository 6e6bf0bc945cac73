/*
 * Loads a shared library at run time and asks two of its exports for a USB drive's identity. Bind
 * opens the library and keeps the handle against which Lookup resolves names. Without a handle, or
 * when an export is absent, the queries return nullopt; a returned code is the export's own
 * answer. Function pointers are looked up anew for each query, so none is kept past Unbind.
 */
#include "platform/linux/stelvane_library.h"

#include <dlfcn.h>

#include <array>
#include <utility>

#include "platform/linux/program_folder/library_path.h"

namespace velmora {
namespace {

// Text buffers handed to the library: 256 UTF-16 units, the serial one 1024
// as the caller of the serial export has always used.
constexpr std::size_t kTextUnits = 256;
constexpr std::size_t kSerialUnits = 1024;

using VenIdAndProdIdFn = std::int32_t (*)(const char*, std::uint32_t*, std::uint32_t*,
                                          std::uint32_t*, char16_t*, char16_t*);
using SerialAndBcdFn = std::int32_t (*)(const char*, char16_t*, std::uint16_t*);

// Text of a buffer up to its terminator; the last unit is never read past.
template <std::size_t N>
std::u16string TextOf(const std::array<char16_t, N>& buffer) {
  std::size_t n = 0;
  while (n < N && buffer[n] != 0) ++n;
  return std::u16string(buffer.data(), n);
}

}  // namespace

std::string DefaultStelvanePath() { return LibraryBesideProgram("libstelvane.so"); }

StelvaneLibrary::StelvaneLibrary(std::string path) : path_(std::move(path)) {}

StelvaneLibrary::~StelvaneLibrary() { Unbind(); }

bool StelvaneLibrary::Bind() {
  if (handle_) return true;
  bindError_.clear();
  // This also refuses the empty path that DefaultStelvanePath gives when the executable's path
  // cannot be read.
  if (path_.empty() || path_.front() != '/') {
    bindError_ = "the library path is not absolute: \"" + path_ + "\"";
    return false;
  }
  // RTLD_NOW makes an unresolved function fail here, where Bind can report it, instead of at a
  // later call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
  // afterwards.
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* error = ::dlerror();
    bindError_ = error ? error : "dlopen failed";
  }
  return handle_ != nullptr;
}

void StelvaneLibrary::Unbind() {
  // The null check lets the destructor follow an explicit Unbind without closing the handle twice.
  if (handle_) {
    ::dlclose(handle_);
    handle_ = nullptr;
  }
}

bool StelvaneLibrary::IsBound() const { return handle_ != nullptr; }

std::string StelvaneLibrary::BindProblem() const {
  if (bindError_.empty()) return {};
  return "cannot load the identification library " + path_ + ": " + bindError_;
}

void* StelvaneLibrary::Lookup(const char* name) const {
  if (!handle_) return nullptr;
  return ::dlsym(handle_, name);
}

std::optional<ResultCode> StelvaneLibrary::GetVenIdAndProdId(const std::string& drive,
                                                             UsbIdentity& out) {
  out = UsbIdentity{};
  auto fn = reinterpret_cast<VenIdAndProdIdFn>(Lookup("QvStgDevGetVenIdAndProdId"));
  if (!fn) return std::nullopt;
  std::array<char16_t, kTextUnits> manufacturer{};
  std::array<char16_t, kTextUnits> product{};
  std::uint32_t kind = 0, vendor = 0, productId = 0;
  const ResultCode code =
      fn(drive.c_str(), &kind, &vendor, &productId, manufacturer.data(), product.data());
  // Ending the buffer here limits the text to 255 units even if the export filled all 256.
  manufacturer.back() = 0;
  product.back() = 0;
  if (code == rc::kSuccess) {
    out.deviceKind = kind;
    out.vendorId = vendor;
    out.productId = productId;
    out.manufacturer = TextOf(manufacturer);
    out.product = TextOf(product);
  }
  return code;
}

std::optional<ResultCode> StelvaneLibrary::GetUSBSerialAndBcdDevice(const std::string& drive,
                                                                    std::u16string& serial,
                                                                    std::uint16_t* bcdDevice) {
  serial.clear();
  if (bcdDevice) *bcdDevice = 0;
  auto fn = reinterpret_cast<SerialAndBcdFn>(Lookup("QvStgDeviceGetUSBSerialAndBcdDevice"));
  if (!fn) return std::nullopt;
  std::array<char16_t, kSerialUnits> buffer{};
  // bcdDevice is passed on as given, null included. Unlike the names above, the serial is taken
  // whatever the code; the zeroed buffer makes it empty if the export wrote nothing.
  const ResultCode code = fn(drive.c_str(), buffer.data(), bcdDevice);
  buffer.back() = 0;
  serial = TextOf(buffer);
  return code;
}

}  // namespace velmora
