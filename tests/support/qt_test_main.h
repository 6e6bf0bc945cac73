// The one main of the Qt test programs (qt_test_main.cpp). It lists the
// tests without an application object, points the per-user folders into a
// temporary folder, runs on the offscreen platform unless QT_QPA_PLATFORM
// names another, makes the application object and runs every test in it.
//
// A program that needs more registers its own set-up from a file of its
// own, at static initialisation:
//
//   bool MapTheHosts() { ...; return true; }
//   void StartAsTheProgram() { ... }
//   [[maybe_unused]] const bool kSetUp = velmora::test::UseProgramSetup(
//       {.beforeApplication = MapTheHosts, .afterApplication = StartAsTheProgram});
#pragma once

#include <functional>

namespace velmora::test {

struct ProgramSetup {
  // After the per-user folders are set, before the application object
  // exists (environment, switches, attributes). False ends the program with
  // status 1.
  std::function<bool()> beforeApplication;
  // Once the application object exists, before the first test.
  std::function<void()> afterApplication;
};

// Makes `setup` the program's set-up (one per program). Returns true, so that
// the call can initialise a constant.
bool UseProgramSetup(ProgramSetup setup);

}  // namespace velmora::test
