# Installation: libstelvane.so into the programs' private library folder
# (VELMORA_PRIVATE_LIBDIR, which the programs load it from, as in the build
# tree), the camera's udev rule with the sg module file, the desktop entry,
# AppStream metadata, icons, manual pages and the shell completion.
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
  # In the private library folder, where the programs load it from.
  install(TARGETS stelvane LIBRARY DESTINATION ${VELMORA_PRIVATE_LIBDIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/res/linux/70-velmora-camera.rules DESTINATION ${VELMORA_UDEV_RULES_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/linux/velmora-sg.conf DESTINATION ${VELMORA_MODULES_LOAD_DIR})

# Manual pages, built with scdoc from their sources beside the code.
find_program(VELMORA_SCDOC scdoc REQUIRED)
set(_velmora_manuals src/cli/velmora-cli.1.scd)
if(VELMORA_GUI)
  list(APPEND _velmora_manuals src/app/velmora.1.scd)
endif()
set(_velmora_manual_pages)
foreach(_velmora_source IN LISTS _velmora_manuals)
  get_filename_component(_velmora_page ${_velmora_source} NAME_WLE)
  set(_velmora_page ${CMAKE_BINARY_DIR}/man/${_velmora_page})
  add_custom_command(OUTPUT ${_velmora_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${VELMORA_SCDOC} < ${PROJECT_SOURCE_DIR}/${_velmora_source} > ${_velmora_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/${_velmora_source}
    COMMENT "Building the manual page ${_velmora_page}"
    VERBATIM)
  list(APPEND _velmora_manual_pages ${_velmora_page})
endforeach()
add_custom_target(velmora_manuals ALL DEPENDS ${_velmora_manual_pages})
install(FILES ${_velmora_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Bash completion for velmora-cli, where bash-completion loads it on demand.
install(FILES ${PROJECT_SOURCE_DIR}/src/cli/velmora-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velmora-cli)

# Desktop entry, AppStream metadata and icons, so Velmora appears in the
# desktop's application menu and in software centres, which also suggest it
# when a device of the camera maker's vendor id is plugged in.
set(VELMORA_SCREENSHOT_URL "https://velmora.example/screenshots" CACHE STRING
    "Web address of the folder that serves docs/screenshots, for software centres")
string(TOUPPER "${_velmora_vendor}" VELMORA_MODALIAS_VENDOR_ID)
configure_file(${PROJECT_SOURCE_DIR}/res/linux/velmora.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/res/linux/com.quorvan.velmora.metainfo.xml @ONLY)
if(VELMORA_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/res/linux/velmora.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/res/linux/com.quorvan.velmora.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(_velmora_size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/velmora-${_velmora_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_velmora_size}x${_velmora_size}/apps
            RENAME velmora.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/res/svg/velmora.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
