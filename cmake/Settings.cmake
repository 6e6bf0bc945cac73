# Settings of the build: values the program is built with rather than reads at
# run time. They are written into one generated header,
# <velmora/build_settings.h>, which the target velmora_settings carries.
set(VELMORA_CAMERA_VENDOR_ID "0x33E5" CACHE STRING
    "USB vendor id of the camera maker (hexadecimal with 0x)")
set(VELMORA_CAMERA_LABEL "ZERLIN" CACHE STRING
    "Volume label of the camera's drive")
set(VELMORA_VERSION_TEXT "1.0.05300" CACHE STRING
    "Version text shown in the About dialog")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/velmora/build_settings.h @ONLY)
add_library(velmora_settings INTERFACE)
target_include_directories(velmora_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
