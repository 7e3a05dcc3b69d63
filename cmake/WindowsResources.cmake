# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows program carries inside it: the icon (made from data/ at build time), the
# version, the manifest, and for the window Qt's own Catalan texts.
enable_language(RC)
find_program(DURUVU_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(DURUVU_ICOTOOL icotool REQUIRED)

set(icon_dir ${PROJECT_BINARY_DIR}/windows-icon)
set(DURUVU_ICON ${icon_dir}/duruvu.ico)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/cat.duruvu.Duruvu.svg)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
    add_custom_command(OUTPUT ${icon_dir}/${size}.png
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
                       COMMAND ${DURUVU_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_dir}/${size}.png
                               ${icon_svg}
                       DEPENDS ${icon_svg} VERBATIM)
    list(APPEND icon_pngs ${icon_dir}/${size}.png)
endforeach()
# The largest size is kept as PNG inside the icon, as Windows expects.
add_custom_command(OUTPUT ${DURUVU_ICON}
                   COMMAND ${DURUVU_ICOTOOL} -c -o ${DURUVU_ICON} ${icon_pngs}
                   DEPENDS ${icon_pngs} VERBATIM)
add_custom_target(duruvu_windows_icon DEPENDS ${DURUVU_ICON})

set(DURUVU_MANIFEST ${PROJECT_SOURCE_DIR}/data/windows/program.manifest)

function(duruvu_windows_resources target description)
    set(DURUVU_PROGRAM ${target})
    set(DURUVU_FILE_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${DURUVU_ICON};${DURUVU_MANIFEST}")
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} duruvu_windows_icon)
endfunction()

# Qt's Catalan texts for its dialogs' buttons, inside the program: a Windows machine has no
# system copy of them.
function(duruvu_embed_qt_catalan target)
    set(qm /usr/share/qt6/translations/qtbase_ca.qm)
    if(NOT EXISTS ${qm})
        message(FATAL_ERROR "${qm} is missing: install qt6-translations-l10n")
    endif()
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_translations.qrc)
    file(WRITE ${qrc} "<RCC><qresource prefix=\"/translations\">"
                      "<file alias=\"qtbase_ca.qm\">${qm}</file></qresource></RCC>\n")
    # The host rcc compresses with zstd, which this Qt cannot read.
    set_target_properties(${target} PROPERTIES AUTORCC ON AUTORCC_OPTIONS "--no-zstd")
    target_sources(${target} PRIVATE ${qrc})
endfunction()

# The manifest alone, for the test programs, so that they run as the programs do.
function(duruvu_windows_manifest target)
    set(DURUVU_MANIFEST ${PROJECT_SOURCE_DIR}/data/windows/program.manifest)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
    file(WRITE ${rc} "1 24 \"${DURUVU_MANIFEST}\"\n")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${DURUVU_MANIFEST})
    target_sources(${target} PRIVATE ${rc})
endfunction()
