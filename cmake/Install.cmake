# Installation: libstelvane.so into lib beside the programs' bin
# (the program loads it from <its own directory>/../lib, as in the build
# tree), and the camera's udev rule with the sg module file.
#
# udev and systemd read their rules only from the system's own folders, so
# with a prefix other than /usr the two system files go to /etc.

# The vendor id as sysfs writes it: four lower-case hexadecimal digits.
math(EXPR _velmora_vendor "${VELMORA_CAMERA_VENDOR_ID}" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" _velmora_vendor "${_velmora_vendor}")
string(TOLOWER "${_velmora_vendor}" _velmora_vendor)
string(LENGTH "${_velmora_vendor}" _velmora_vendor_len)
while(_velmora_vendor_len LESS 4)
  string(PREPEND _velmora_vendor "0")
  math(EXPR _velmora_vendor_len "${_velmora_vendor_len} + 1")
endwhile()
set(VELMORA_UDEV_VENDOR_ID "${_velmora_vendor}")
configure_file(${PROJECT_SOURCE_DIR}/res/linux/70-velmora-camera.rules.in
               ${CMAKE_BINARY_DIR}/res/linux/70-velmora-camera.rules @ONLY)

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_velmora_system_dir "${CMAKE_INSTALL_PREFIX}/lib")
else()
  set(_velmora_system_dir "/etc")
endif()
set(VELMORA_UDEV_RULES_DIR "${_velmora_system_dir}/udev/rules.d" CACHE PATH
    "Where the camera's udev rule is installed")
set(VELMORA_MODULES_LOAD_DIR "${_velmora_system_dir}/modules-load.d" CACHE PATH
    "Where the file that loads the sg module is installed")

# The programs load libstelvane.so at run time: build it with them.
foreach(_velmora_program velmora-cli velmora)
  if(TARGET ${_velmora_program} AND TARGET stelvane)
    add_dependencies(${_velmora_program} stelvane)
  endif()
endforeach()
# The programs install themselves into bin (src/cli, src/app).
if(TARGET stelvane)
  # Literally "lib", not the multiarch library folder: the program finds the
  # library at <its own directory>/../lib/libstelvane.so.
  install(TARGETS stelvane LIBRARY DESTINATION lib)
endif()
install(FILES ${CMAKE_BINARY_DIR}/res/linux/70-velmora-camera.rules DESTINATION ${VELMORA_UDEV_RULES_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/linux/velmora-sg.conf DESTINATION ${VELMORA_MODULES_LOAD_DIR})

# Desktop entry and icons, so Velmora appears in the desktop's application
# menu.
if(VELMORA_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/res/linux/velmora.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(_velmora_size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/velmora-${_velmora_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_velmora_size}x${_velmora_size}/apps
            RENAME velmora.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/res/svg/velmora.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
