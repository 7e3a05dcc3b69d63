# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop files and the Debian package:
#   cpack --config build/CPackConfig.cmake -G DEB -B build/package
add_subdirectory(${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data)

set(CPACK_PACKAGE_NAME duruvu)
set(CPACK_PACKAGE_VENDOR "Equip de desenvolupament de Duruvu")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Equip de desenvolupament de Duruvu <equip@duruvu.cat>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The report is laid out in a Courier-metric font; the window's buttons read Catalan with
# Qt's own translation. Qt 6.5 and later load their X platform only with libxcb-cursor, which
# no library of theirs names, so the windows would not open on X without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libxcb-cursor0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The summary above is the package's first line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Duruvu és un programa d'exercicis per a alumnes que aprenen els noms catalans i
els símbols de 41 elements químics. Corregeix les respostes, dona la nota,
imprimeix un informe d'una pàgina i desa la sessió en un arxiu. L'ordre
duruvu-informe imprimeix o passa a PDF els informes d'una carpeta de sessions,
en fa un resum CSV per al professor i un resum de la classe en PDF, amb un
gràfic dels elements més fallats i el progrés de cada alumne. La finestra
duruvu-classe ho mostra, ho desa i ho imprimeix sense fer servir el terminal.

A drill for pupils learning the Catalan names and the symbols of 41 chemical
elements, with a one-page printed report, saved sessions and a batch report
tool for teachers (PDF and CSV, and a class summary that charts the elements
the class misses most and each pupil's progress), also as a window.")

# Two packages made from one commit are identical: every date in them is the changelog's
# latest entry, unless SOURCE_DATE_EPOCH is set already.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "    set(ENV{SOURCE_DATE_EPOCH} ${DURUVU_RELEASE_EPOCH})\n"
     "endif()\n")

include(CPack)
