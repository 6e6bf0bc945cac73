// libstelvane against mocked USB mass-storage devices (umockdev): the output
// contract of the three exports and their result codes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "stelvane.h"
#include "support/umock_devices.h"

// umockdev 0.17's preload library keeps the bookkeeping of the files it
// opens (path translation buffers, the table of emulated descriptors) in
// unguarded static storage, so two threads opening files at the same moment
// can make one open fail (libudev then reports ENODEV for a device that is
// there). This program's opens go through one lock on their way to it:
// everything else the library does still runs in parallel.
namespace {

// A function-local static is built on the first call, so an open made while other globals are
// still being constructed already finds a working mutex. The wrappers below share this single
// lock.
std::mutex& OpenLock() {
  static std::mutex lock;
  return lock;
}

// RTLD_NEXT looks the name up in the objects loaded after this program, so a wrapper reaches the
// next definition, the preload library's when it is loaded, and not itself. Function must match
// the real signature, because the cast from void* checks nothing.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, std::va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

// Defined in the executable, this symbol comes first in the dynamic lookup, so libraries that call
// open by name land here too.
int open(const char* path, int flags, ...) {
  // Looked up once, on the first call and before the lock is taken; C++ makes the initialisation
  // of such a static thread-safe.
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  std::va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  // The guard is held until the forwarded call has returned, so the lock covers the whole open and
  // not just the lookup.
  std::lock_guard lock(OpenLock());
  return next(path, flags, mode);
}

// Code built with large-file support calls this name instead of open, and would pass by the lock
// if open alone were wrapped.
int open64(const char* path, int flags, ...) {
  static const auto next = Next<int (*)(const char*, int, ...)>("open64");
  std::va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  std::lock_guard lock(OpenLock());
  return next(path, flags, mode);
}

// The folder descriptor goes through unchanged, so a relative path still resolves against the
// folder the caller meant.
int openat(int folder, const char* path, int flags, ...) {
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  std::va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  std::lock_guard lock(OpenLock());
  return next(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
  std::va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  std::lock_guard lock(OpenLock());
  return next(folder, path, flags, mode);
}

// A C library may open the file inside fopen without calling the exported open, so streams need a
// wrapper of their own.
FILE* fopen(const char* path, const char* mode) {
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
  std::lock_guard lock(OpenLock());
  return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
  std::lock_guard lock(OpenLock());
  return next(path, mode);
}

}  // extern "C"

namespace velmora::test {
namespace {

using Text = std::array<char16_t, STELVANE_TEXT_UNITS>;

// A buffer full of garbage, to see that the export empties and terminates it.
Text Dirty() {
  Text text;
  // Not a single unit is zero afterwards, so an export that forgets the terminator gives U a
  // string running to the end of the array, and the comparison fails.
  text.fill(u'#');
  return text;
}

// Stops at the first zero or at the end of the array, so an unterminated buffer yields an overlong
// string and not a read beyond it.
std::u16string U(const Text& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] != 0) ++n;
  return std::u16string(text.data(), n);
}

// GoogleTest builds a new fixture for every test, so each one starts with its own bed_. The fatal
// assertion in SetUp keeps the test body from running outside the mock environment.
class StelvaneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InMockEnvironment()) << "run under umockdev-wrapper"; }
  MockBed bed_;
};

MockDrive Camera() { return MockDrive{}; }

MockDrive WithoutSerial() {
  MockDrive d;
  d.serial.reset();
  return d;
}

// The table expects the same answer for this as for no serial at all: STELVANE_NO_SERIAL and an
// empty text.
MockDrive OneCharacterSerial() {
  MockDrive d;
  d.serial = "7";
  return d;
}

MockDrive OtherVendorStick() {
  MockDrive d;
  d.idVendor = "0781";
  d.idProduct = "5581";
  d.serial = "4C530001230915115471";
  d.product = "Ultra";
  d.manufacturer = "Stick Maker";
  d.label = "STICK";
  return d;
}

MockDrive AtaDrive() {
  MockDrive d;
  d.onUsb = false;
  return d;
}

// "zz" is not a hexadecimal number. The expected result is that the whole drive counts as not
// found, not that its vendor becomes 0.
MockDrive UnreadableVendorId() {
  MockDrive d;
  d.idVendor = "zz";
  return d;
}

MockDrive Utf8Texts() {
  MockDrive d;
  d.product = "Kamera \xC3\xA9 \xF0\x9F\x93\xB7";  // é and a camera emoji (surrogate pair)
  return d;
}

// The serial has a result code apart from the identification's, because a drive can be identified
// (code 0) and still answer STELVANE_NO_SERIAL. The drive is given as a function, so it is built
// when its test runs.
struct IdentifyCase {
  const char* name;
  MockDrive (*drive)();
  std::int32_t code;
  std::uint32_t vendor;
  std::uint32_t product;
  std::u16string productName;
  std::u16string manufacturer;
  std::int32_t serialCode;
  std::u16string serial;
  std::uint16_t bcd;
};

// A missing serial does not cost the device number: no_serial still expects bcd 0x0105. It is 0
// where no USB device is found, as in not_on_usb.
const IdentifyCase kIdentifyCases[] = {
    {"camera", Camera, 0, 0x33e5, 0x0a01, u"ZR-100 Live", u"Camera Maker", 0, u"ZR0000001", 0x0105},
    {"no_serial", WithoutSerial, 0, 0x33e5, 0x0a01, u"ZR-100 Live", u"Camera Maker",
     STELVANE_NO_SERIAL, u"", 0x0105},
    {"one_character_serial", OneCharacterSerial, 0, 0x33e5, 0x0a01, u"ZR-100 Live", u"Camera Maker",
     STELVANE_NO_SERIAL, u"", 0x0105},
    {"other_vendor", OtherVendorStick, 0, 0x0781, 0x5581, u"Ultra", u"Stick Maker", 0,
     u"4C530001230915115471", 0x0105},
    {"not_on_usb", AtaDrive, STELVANE_NOT_FOUND, 0, 0, u"", u"", STELVANE_NO_SERIAL, u"", 0},
    {"unreadable_vendor_id", UnreadableVendorId, STELVANE_NOT_FOUND, 0, 0, u"", u"",
     STELVANE_NO_SERIAL, u"", 0},
    {"utf8_texts", Utf8Texts, 0, 0x33e5, 0x0a01, u"Kamera \u00e9 \U0001F4F7", u"Camera Maker", 0,
     u"ZR0000001", 0x0105},
};

class StelvaneIdentify : public StelvaneTest, public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(StelvaneIdentify, AnswersOfTheThreeExports) {
  const IdentifyCase& c = GetParam();
  const std::string node = bed_.Add(c.drive());

  // 77 is neither 0 nor a value the table expects, so the checks can tell an output left alone
  // from one that was zeroed or filled.
  std::uint32_t kind = 77, vendor = 77, product = 77;
  Text manufacturer = Dirty(), name = Dirty();
  EXPECT_EQ(QvStgDevGetVenIdAndProdId(node.c_str(), &kind, &vendor, &product, manufacturer.data(),
                                      name.data()),
            c.code);
  if (c.code == 0) {
    EXPECT_EQ(kind, 3u);
    EXPECT_EQ(vendor, c.vendor);
    EXPECT_EQ(product, c.product);
  } else {
    EXPECT_EQ(kind, 0u);     // preset once the node was found
    EXPECT_EQ(vendor, 77u);  // ids are written on success only
    EXPECT_EQ(product, 77u);
  }
  // Checked for failures as well: the texts start out dirty, so an empty result proves that the
  // export cleared them before it gave up.
  EXPECT_EQ(U(name), c.productName);
  EXPECT_EQ(U(manufacturer), c.manufacturer);

  Text serial = Dirty();
  std::uint16_t bcd = 77;
  EXPECT_EQ(QvStgDeviceGetUSBSerialAndBcdDevice(node.c_str(), serial.data(), &bcd), c.serialCode);
  EXPECT_EQ(U(serial), c.serial);
  EXPECT_EQ(bcd, c.bcd);

  Text serialOnly = Dirty();
  EXPECT_EQ(QvStgDeviceGetUSBSerial(node.c_str(), serialOnly.data()), c.serialCode);
  EXPECT_EQ(U(serialOnly), c.serial);
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drives, StelvaneIdentify, ::testing::ValuesIn(kIdentifyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StelvaneTest, MissingNodeCannotBeOpenedAndHasNoSerial) {
  bed_.Add(Camera());
  // An absent device, an empty path and a relative path must all end alike. The outputs are
  // declared inside the loop, so no pass sees values left by the one before.
  for (const char* node : {"/dev/sdz", "", "relative/sdb"}) {
    SCOPED_TRACE(node);
    std::uint32_t kind = 77, vendor = 77, product = 77;
    Text manufacturer = Dirty(), name = Dirty(), serial = Dirty();
    std::uint16_t bcd = 77;
    EXPECT_EQ(
        QvStgDevGetVenIdAndProdId(node, &kind, &vendor, &product, manufacturer.data(), name.data()),
        STELVANE_OPEN_FAILED);
    EXPECT_EQ(vendor, 77u);
    EXPECT_EQ(U(name), u"");
    EXPECT_EQ(U(manufacturer), u"");
    EXPECT_EQ(QvStgDeviceGetUSBSerialAndBcdDevice(node, serial.data(), &bcd), STELVANE_NO_SERIAL);
    EXPECT_EQ(U(serial), u"");
    EXPECT_EQ(bcd, 0);
  }
  std::uint32_t kind = 0, vendor = 0, product = 0;
  EXPECT_EQ(QvStgDevGetVenIdAndProdId(nullptr, &kind, &vendor, &product, nullptr, nullptr),
            STELVANE_OPEN_FAILED);
  EXPECT_EQ(QvStgDeviceGetUSBSerial(nullptr, nullptr), STELVANE_NO_SERIAL);
}

TEST_F(StelvaneTest, IllFormedUtf8BecomesReplacementCharacters) {
  const MockDrive d = Camera();
  const std::string node = bed_.Add(d);
  // Changed after Add, so the export reads these raw bytes. C3 lacks its second byte and becomes
  // one U+FFFD while the space after it survives; FF gives one more, and the three bytes ED A0 80
  // together give just one.
  bed_.SetUsbAttribute(d, "product", "A\xC3 B\xFF\xED\xA0\x80");  // cut pair, stray byte, surrogate
  std::uint32_t kind = 0, vendor = 0, product = 0;
  Text name = Dirty();
  ASSERT_EQ(QvStgDevGetVenIdAndProdId(node.c_str(), &kind, &vendor, &product, nullptr, name.data()),
            0);
  EXPECT_EQ(U(name), u"A\uFFFD B\uFFFD\uFFFD");
}

TEST_F(StelvaneTest, CharacterNodeIsNotADrive) {
  bed_.Add(Camera());
  std::uint32_t kind = 77, vendor = 0, product = 0;
  // The expected code is STELVANE_NOT_FOUND and not STELVANE_OPEN_FAILED, which sets a node of the
  // wrong kind apart from a missing one.
  EXPECT_EQ(QvStgDevGetVenIdAndProdId("/dev/sg2", &kind, &vendor, &product, nullptr, nullptr),
            STELVANE_NOT_FOUND);
}

TEST_F(StelvaneTest, TextBuffersAreOptional) {
  const std::string node = bed_.Add(Camera());
  std::uint32_t kind = 0, vendor = 0, product = 0;
  EXPECT_EQ(QvStgDevGetVenIdAndProdId(node.c_str(), &kind, &vendor, &product, nullptr, nullptr), 0);
  EXPECT_EQ(vendor, 0x33e5u);
  Text serial = Dirty();
  EXPECT_EQ(QvStgDeviceGetUSBSerialAndBcdDevice(node.c_str(), serial.data(), nullptr), 0);
  EXPECT_EQ(U(serial), u"ZR0000001");
}

TEST_F(StelvaneTest, LongTextsAreCutTo255UnitsAndTerminated) {
  MockDrive d;
  d.product = std::string(400, 'p');
  d.serial = std::string(300, 's');
  // The manufacturer comes to 254 + 2 = 256 units. Half of the pair would still fit before the
  // terminator, but a lone surrogate is not valid text, so the whole pair must go and 254 units
  // remain.
  d.manufacturer =
      std::string(254, 'm') + "\xF0\x9F\x93\xB7";  // a pair that would need units 255 and 256
  const std::string node = bed_.Add(d);

  std::uint32_t kind = 0, vendor = 0, product = 0;
  Text manufacturer = Dirty(), name = Dirty(), serial = Dirty();
  ASSERT_EQ(QvStgDevGetVenIdAndProdId(node.c_str(), &kind, &vendor, &product, manufacturer.data(),
                                      name.data()),
            0);
  EXPECT_EQ(U(name), std::u16string(255, u'p'));
  EXPECT_EQ(name[255], 0);
  EXPECT_EQ(U(manufacturer), std::u16string(254, u'm'));
  ASSERT_EQ(QvStgDeviceGetUSBSerial(node.c_str(), serial.data()), 0);
  EXPECT_EQ(U(serial), std::u16string(255, u's'));
}

// Calls share nothing: threads that identify the same drive at once all get
// the whole answer.
TEST_F(StelvaneTest, CallsFromSeveralThreadsAgree) {
  const std::string node = bed_.Add(Camera());
  std::vector<std::thread> threads;
  // One counter per thread, so they need no lock; they are read after the joins.
  std::array<int, 4> failures{};
  for (std::size_t t = 0; t < failures.size(); ++t) {
    // t is captured by value because the loop changes it. The rest is captured by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        // Cleared on every pass, so a good answer from an earlier call cannot hide a later one
        // that wrote nothing.
        Text serial{};
        std::uint16_t bcd = 0;
        if (QvStgDeviceGetUSBSerialAndBcdDevice(node.c_str(), serial.data(), &bcd) != 0 ||
            U(serial) != u"ZR0000001" || bcd != 0x0105) {
          ++failures[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
}  // namespace velmora::test
