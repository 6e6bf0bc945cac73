// The udev drive catalog on drives mocked with umockdev.
#include "platform/linux/udev_drive_catalog.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/umock_devices.h"

namespace velmora::test {
namespace {

// The index sets the disk name, counting from sdb: 0 is sdb, 1 is sdc and 4 is sdf, as the
// expected list below shows.
MockDrive Drive(int i) { return NumberedCamera(i); }

// Differs from the camera in ids, product and label. The catalog has to list it all the same,
// because it selects by removable and USB, not by vendor.
MockDrive OtherVendorStick(int i) {
  MockDrive d = Drive(i);
  d.idVendor = "0781";
  d.idProduct = "5581";
  d.product = "Ultra";
  d.label = "STICK";
  return d;
}

// ---- The drive catalog -------------------------------------------------------

TEST(UdevDriveCatalogUmock, ListsRemovableUsbDisksWithTheirLabels) {
  ASSERT_TRUE(InMockEnvironment()) << "run under umockdev-wrapper";
  MockBed bed;
  bed.Add(Drive(0));  // camera, label on the first partition
  MockDrive stick = OtherVendorStick(1);
  stick.labelOnPartition = false;  // label on the disk itself
  bed.Add(stick);
  MockDrive ata = Drive(2);
  // This disk and the fixed one below each miss one condition, so sdd and sde are absent from the
  // expected list.
  ata.onUsb = false;
  bed.Add(ata);
  MockDrive fixed = Drive(3);
  fixed.removable = false;
  bed.Add(fixed);
  MockDrive noBusProperty = Drive(4);  // found through its USB ancestor
  noBusProperty.busProperty = false;
  noBusProperty.label = "ZERLIN";
  bed.Add(noBusProperty);
  MockDrive late = Drive(5);
  // Checks the order of names of different length: as plain text /dev/sdaa would come before
  // /dev/sdb, but it is expected last. Its empty label must not keep it off the list.
  late.disk = "sdaa";
  late.label = "";
  bed.Add(late);

  UdevDriveCatalog catalog;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"/dev/sdb", "ZERLIN"}, {"/dev/sdc", "STICK"}, {"/dev/sdf", "ZERLIN"}, {"/dev/sdaa", ""}};
  std::vector<std::pair<std::string, std::string>> listed;
  for (const DriveInfo& d : catalog.ListRemovableDrives()) {
    listed.emplace_back(d.node, d.label);
    // The device number is left out of the compared pairs and just has to be set; DrivePresent
    // relies on it later.
    EXPECT_NE(d.deviceNumber, 0u) << d.node;
  }
  EXPECT_EQ(listed, expected);
}

TEST(UdevDriveCatalogUmock, NoDrives) {
  ASSERT_TRUE(InMockEnvironment());
  MockBed bed;
  UdevDriveCatalog catalog;
  EXPECT_TRUE(catalog.ListRemovableDrives().empty());
}

// The camera monitor's check: a stat of the node, not an enumeration.
TEST(UdevDriveCatalogUmock, DrivePresentFollowsTheNodeAndItsNumber) {
  ASSERT_TRUE(InMockEnvironment());
  MockBed bed;
  const MockDrive camera = Drive(0);
  bed.Add(camera);
  UdevDriveCatalog catalog;
  const auto drives = catalog.ListRemovableDrives();
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].deviceNumber, makedev(camera.major, camera.minor));
  EXPECT_TRUE(catalog.DrivePresent(drives[0]));

  DriveInfo replaced = drives[0];
  // A SCSI disk takes 16 minors, so this is the number of the next whole disk, not of a partition
  // on the same one.
  replaced.deviceNumber = makedev(camera.major, camera.minor + 16);
  EXPECT_FALSE(catalog.DrivePresent(replaced)) << "another device under the same name";
  // A name without a node and an empty name both count as absent.
  EXPECT_FALSE(catalog.DrivePresent(DriveInfo{"/dev/sdq", "ZERLIN"}));
  EXPECT_FALSE(catalog.DrivePresent(DriveInfo{}));

  // The camera is unplugged: its node goes away.
  std::error_code ec;
  // Just the node file is removed. The same catalog object is asked again, so an answer kept from
  // the earlier call would fail here.
  ASSERT_TRUE(std::filesystem::remove(bed.DevFile("/dev/sdb"), ec)) << ec.message();
  EXPECT_FALSE(catalog.DrivePresent(drives[0]));
}

}  // namespace
}  // namespace velmora::test
