# Tests of the Linux adapters and of discovery against devices mocked with
# umockdev; each runs under umockdev-wrapper, which puts the testbed's sysfs
# and /dev in place of the real ones.
find_program(UMOCKDEV_WRAPPER umockdev-wrapper REQUIRED)

add_library(velmora_sg_io_emulator STATIC ${CMAKE_CURRENT_LIST_DIR}/sg_io_emulator.cpp)
velmora_warnings(velmora_sg_io_emulator)
target_include_directories(velmora_sg_io_emulator PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(velmora_sg_io_emulator PUBLIC velmora_umock_devices velmora_platform velmora_sim)

foreach(_velmora_umock sg_pass_through discovery)
  add_executable(${_velmora_umock}_umock_tests ${CMAKE_CURRENT_LIST_DIR}/${_velmora_umock}_umock.cpp)
  velmora_warnings(${_velmora_umock}_umock_tests)
  target_link_libraries(${_velmora_umock}_umock_tests PRIVATE
    velmora_platform velmora_sim velmora_sg_io_emulator GTest::gtest_main)
  add_test(NAME ${_velmora_umock}_umock_tests
           COMMAND ${UMOCKDEV_WRAPPER} $<TARGET_FILE:${_velmora_umock}_umock_tests>)
endforeach()
if(TARGET velmora_cli_lib)
  add_executable(cli_umock_tests ${CMAKE_CURRENT_LIST_DIR}/cli_umock.cpp)
  velmora_warnings(cli_umock_tests)
  target_link_libraries(cli_umock_tests PRIVATE velmora_cli_lib velmora_sg_io_emulator GTest::gtest_main)
  add_test(NAME cli_umock_tests COMMAND ${UMOCKDEV_WRAPPER} $<TARGET_FILE:cli_umock_tests>)
  add_dependencies(cli_umock_tests stelvane)
endif()
# Discovery loads libstelvane.so from ../lib beside the test program.
add_dependencies(discovery_umock_tests stelvane)
