# The settings window of the Windows build, velmora.exe: the same src/app,
# src/pages, src/ui, src/controls and src/browser code as on Linux, linked
# statically against the Qt that scripts/build-qt-windows builds (Core, Gui,
# Widgets; Test for the tests), so that the program needs only Windows' own
# DLLs. Included by windows/CMakeLists.txt; without VELMORA_QT_PREFIX only
# velmora-cli.exe is built.
#
# Where Linux has an adapter of its own, a Windows file takes its place in
# the library's sources (nowhere an #ifdef in the shared code):
#   src/app/single_instance.cpp    -> platform/windows/single_instance_mutex.cpp
#                                     (the named mutex "CTrellisaApp")
#   src/app/platform_parts.cpp     -> platform/windows/app_platform_parts.cpp
#                                     (MakeWlanScanner, the Wi-Fi scanner)
#   src/ui/user_data_folder.cpp    -> platform/windows/user_data_folder.cpp
#                                     (%APPDATA%\Quorvan Corporation\Trellisa)
#   src/ui/user_languages.cpp      -> platform/windows/user_languages.cpp
#                                     (the languages of Windows' settings)
#   src/browser/browser_loader.cpp -> platform/windows/no_browser_engine.cpp
#                                     (no browser engine builds with MinGW)
#   src/web/transport_loader.cpp   -> platform/windows/web_transport.cpp
#                                     (MakeWindowsTransport, the HTTP transport)
#   src/web/trusted_file.cpp       -> platform/windows/trusted_file.cpp
#                                     (a services file is not trusted yet)
# The texts are the same .ts files, compiled with the host's lrelease; Qt's
# own translations come from the host's Qt of the same version.
set(VELMORA_QT_PREFIX "" CACHE PATH
    "The static Qt for Windows (scripts/build-qt-windows --print-prefix); empty: no velmora.exe")
set(VELMORA_PUGIXML_SOURCE "" CACHE PATH
    "pugixml's source folder (scripts/build-qt-windows --print-pugixml)")
if(NOT VELMORA_QT_PREFIX)
  message(STATUS "velmora.exe is not built: VELMORA_QT_PREFIX is not set")
  return()
endif()
if(NOT EXISTS ${VELMORA_QT_PREFIX}/.complete)
  message(FATAL_ERROR "${VELMORA_QT_PREFIX} holds no complete Qt: run scripts/build-qt-windows")
endif()
if(NOT EXISTS ${VELMORA_PUGIXML_SOURCE}/src/pugixml.cpp)
  message(FATAL_ERROR "VELMORA_PUGIXML_SOURCE does not hold pugixml's source: "
                      "run scripts/build-qt-windows")
endif()

# Qt's libraries from the prefix, its code generators (moc, rcc, uic) from
# the host's Qt of the same version.
list(PREPEND CMAKE_FIND_ROOT_PATH ${VELMORA_QT_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${VELMORA_QT_PREFIX})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_program(VELMORA_LRELEASE lrelease PATHS /usr/lib/qt6/bin /usr/bin NO_DEFAULT_PATH REQUIRED)
set(VELMORA_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Qt's own compiled translations (qtbase_*.qm) of the host's Qt")

# pugixml, compiled from its source (Debian has no MinGW build of it).
if(NOT TARGET velmora_pugixml)
  add_library(velmora_pugixml STATIC ${VELMORA_PUGIXML_SOURCE}/src/pugixml.cpp)
  target_include_directories(velmora_pugixml SYSTEM PUBLIC ${VELMORA_PUGIXML_SOURCE}/src)
endif()

# The web layer, with the Windows transport.
if(NOT TARGET velmora_web)
  file(GLOB web_sources CONFIGURE_DEPENDS ${SRC}/web/*.cpp)
  list(REMOVE_ITEM web_sources ${SRC}/web/transport_loader.cpp ${SRC}/web/trusted_file.cpp)
  add_library(velmora_web STATIC ${web_sources} ${SRC}/platform/windows/web_transport.cpp
              ${SRC}/platform/windows/trusted_file.cpp)
  velmora_warnings(velmora_web)
  target_include_directories(velmora_web PUBLIC ${SRC})
  target_link_libraries(velmora_web PUBLIC velmora_core velmora_settings PRIVATE velmora_pugixml)
endif()

set(CMAKE_AUTOMOC ON)

file(GLOB controls_sources CONFIGURE_DEPENDS ${SRC}/controls/*.cpp ${SRC}/controls/*.h)
add_library(velmora_controls STATIC ${controls_sources})
velmora_warnings(velmora_controls)
target_include_directories(velmora_controls PUBLIC ${SRC})
target_link_libraries(velmora_controls PUBLIC Qt6::Widgets)

# The user-interface base, its pictures and its texts.
file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS ${SRC}/ui/*.cpp ${SRC}/ui/*.h)
list(REMOVE_ITEM ui_sources ${SRC}/ui/user_data_folder.cpp ${SRC}/ui/user_languages.cpp)
qt_add_resources(ui_resources ${VELMORA_ROOT}/res/velmora.qrc)
add_library(velmora_ui STATIC ${ui_sources} ${ui_resources}
            ${SRC}/platform/windows/user_data_folder.cpp
            ${SRC}/platform/windows/user_languages.cpp)
velmora_warnings(velmora_ui)
target_include_directories(velmora_ui PUBLIC ${SRC})
target_link_libraries(velmora_ui PUBLIC Qt6::Widgets velmora_controls velmora_web velmora_core
                      PRIVATE shell32 ole32)
target_compile_definitions(velmora_ui PRIVATE VELMORA_HAVE_RESOURCES=1)
# Our texts: every .ts compiled with lrelease -idbased into :/strings/<tag>.qm.
file(GLOB ui_translations CONFIGURE_DEPENDS ${VELMORA_ROOT}/res/translations/*.ts)
set(ui_qm_files)
foreach(ts IN LISTS ui_translations)
  get_filename_component(tag ${ts} NAME_WE)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/strings/${tag}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${VELMORA_LRELEASE} -idbased -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  list(APPEND ui_qm_files ${qm})
endforeach()
qt_add_resources(velmora_ui velmora_translations PREFIX /strings
                 BASE ${CMAKE_CURRENT_BINARY_DIR}/strings FILES ${ui_qm_files})
# Qt's own texts (context menus, standard buttons) in the languages of ours,
# and a qt.conf in the resources that points Qt's translations folder at
# them: InstallQtTranslations finds them where it looks on Linux.
set(qt_qm_files)
foreach(name de es fr hu it ja ko nl pt_BR ru zh_CN zh_TW)
  list(APPEND qt_qm_files ${VELMORA_QT_TRANSLATIONS}/qtbase_${name}.qm)
endforeach()
qt_add_resources(velmora_ui velmora_qt_translations PREFIX /qt/translations
                 BASE ${VELMORA_QT_TRANSLATIONS} FILES ${qt_qm_files})
qt_add_resources(velmora_ui velmora_qt_conf PREFIX /qt/etc BASE ${VELMORA_ROOT}/windows
                 FILES ${VELMORA_ROOT}/windows/qt.conf)

# The sign-in dialogs, without a browser engine.
add_library(velmora_browser STATIC
  ${SRC}/browser/browser_engine.h
  ${SRC}/browser/browser_view.cpp ${SRC}/browser/browser_view.h
  ${SRC}/browser/sign_in_dialog.cpp ${SRC}/browser/sign_in_dialog.h
  ${SRC}/browser/sign_in_flow.cpp ${SRC}/browser/sign_in_flow.h
  ${SRC}/browser/streaming_sign_in_dialog.cpp ${SRC}/browser/streaming_sign_in_dialog.h
  ${SRC}/browser/twitter_sign_in_dialog.cpp ${SRC}/browser/twitter_sign_in_dialog.h
  ${SRC}/browser/facebook_sign_in_dialog.cpp ${SRC}/browser/facebook_sign_in_dialog.h
  ${SRC}/platform/windows/no_browser_engine.cpp)
velmora_warnings(velmora_browser)
target_include_directories(velmora_browser PUBLIC ${SRC})
target_link_libraries(velmora_browser PUBLIC Qt6::Widgets velmora_ui velmora_web)

file(GLOB pages_sources CONFIGURE_DEPENDS ${SRC}/pages/*.cpp ${SRC}/pages/*.h)
add_library(velmora_pages STATIC ${pages_sources})
velmora_warnings(velmora_pages)
target_include_directories(velmora_pages PUBLIC ${SRC})
target_link_libraries(velmora_pages PUBLIC Qt6::Widgets velmora_ui velmora_controls velmora_browser
                      velmora_web velmora_core)

file(GLOB app_sources CONFIGURE_DEPENDS ${SRC}/app/*.cpp ${SRC}/app/*.h)
list(REMOVE_ITEM app_sources ${SRC}/app/main.cpp ${SRC}/app/single_instance.cpp
     ${SRC}/app/platform_parts.cpp)
add_library(velmora_app STATIC ${app_sources}
            ${SRC}/platform/windows/single_instance_mutex.cpp
            ${SRC}/platform/windows/app_platform_parts.cpp)
velmora_warnings(velmora_app)
target_include_directories(velmora_app PUBLIC ${SRC})
target_link_libraries(velmora_app PUBLIC Qt6::Widgets velmora_pages velmora_ui velmora_browser
                      velmora_controls velmora_camera velmora_sim velmora_ports velmora_web
                      velmora_core)

# A window program (no console), with the icon, version and manifest.
add_executable(velmora WIN32 ${SRC}/app/main.cpp ${SRC}/platform/windows/velmora.rc)
velmora_warnings(velmora)
target_link_libraries(velmora PRIVATE velmora_app)
set_property(SOURCE ${SRC}/platform/windows/velmora.rc APPEND PROPERTY OBJECT_DEPENDS
             ${SRC}/platform/windows/velmora.exe.manifest ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico)

# The icon file of the program, from the PNG icons (ICO with PNG entries).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico
  COMMAND ${Python3_EXECUTABLE} ${VELMORA_ROOT}/windows/make_icon.py
          ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico
          ${VELMORA_ROOT}/res/icons/velmora-16.png ${VELMORA_ROOT}/res/icons/velmora-32.png
          ${VELMORA_ROOT}/res/icons/velmora-48.png ${VELMORA_ROOT}/res/icons/velmora-256.png
  DEPENDS ${VELMORA_ROOT}/windows/make_icon.py VERBATIM)
add_custom_target(velmora_icon DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico)
add_dependencies(velmora velmora_icon)
target_include_directories(velmora PRIVATE ${CMAKE_CURRENT_BINARY_DIR})

if(VELMORA_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  include(${VELMORA_ROOT}/tests/platform/windows/gui_tests.cmake)
endif()
