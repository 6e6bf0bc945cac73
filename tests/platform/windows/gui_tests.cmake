# Tests of velmora.exe's code under Wine, included by windows/gui.cmake:
#   window_tests    the settings window's journeys of the Linux tests, built
#                   as they are (virtual camera, the three pages, Save with its
#                   summary and result, unplug and replug, failed reads), and
#                   the window's Windows adapters, on Qt's offscreen platform
#   window_smoke    velmora.exe itself on Xvfb with its Windows platform plugin
#                   (tests/smoke/windows_window_smoke.sh), screenshots included
#   msi_install     the MSI installed and removed with Wine's msiexec
set(TESTS ${VELMORA_ROOT}/tests)

# The Qt test programs' shared main.
add_library(velmora_qt_test_main STATIC ${TESTS}/support/qt_test_main.cpp)
target_include_directories(velmora_qt_test_main PUBLIC ${TESTS})
target_link_libraries(velmora_qt_test_main PUBLIC velmora_ui Qt6::Widgets gtest)

add_executable(window_tests
  ${TESTS}/app/camera_journeys_test.cpp
  ${TESTS}/app/keyboard_journeys_test.cpp
  ${TESTS}/platform/windows/window_adapters_test.cpp)
velmora_warnings(window_tests)
target_include_directories(window_tests PRIVATE ${TESTS}/app)
target_link_libraries(window_tests PRIVATE velmora_app velmora_qt_test_main Qt6::Test gtest gmock)
# The offscreen platform is no default plugin: it is linked in for the tests.
qt_import_plugins(window_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)

# The offscreen platform draws with FreeType from one folder: the faces the
# Linux tests use (Noto Sans, Noto Sans CJK), linked into the build folder.
set(test_fonts ${CMAKE_BINARY_DIR}/test-fonts)
file(MAKE_DIRECTORY ${test_fonts})
foreach(face /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
             /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
             /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
             /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
  if(EXISTS ${face})
    get_filename_component(name ${face} NAME)
    file(CREATE_LINK ${face} ${test_fonts}/${name} SYMBOLIC)
  endif()
endforeach()

add_test(NAME window_tests COMMAND window_tests)
set(window_test_environment "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=" "DISPLAY=" "QT_QPA_PLATFORM=offscreen"
    "QT_QPA_FONTDIR=Z:${test_fonts}")
set_tests_properties(window_tests PROPERTIES FIXTURES_REQUIRED wine
                     ENVIRONMENT "${window_test_environment}" TIMEOUT 600)

find_program(VELMORA_XVFB_RUN xvfb-run)
if(VELMORA_XVFB_RUN)
  add_test(NAME window_smoke
    COMMAND bash ${TESTS}/smoke/windows_window_smoke.sh $<TARGET_FILE:velmora>
            ${CMAKE_BINARY_DIR}/wine-x11 ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(window_smoke PROPERTIES LABELS xvfb TIMEOUT 300)
endif()

find_program(VELMORA_WIXL wixl)
if(VELMORA_WIXL)
  add_test(NAME msi_install
    COMMAND bash ${TESTS}/smoke/windows_msi_check.sh ${VELMORA_ROOT} ${CMAKE_BINARY_DIR})
  set_tests_properties(msi_install PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;DISPLAY=")
endif()
