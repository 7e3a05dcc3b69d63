# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages, as a school deploys them: a zip of the programs and an installer.
#   cmake --build --preset windows --target windows_packages
find_program(DURUVU_MAKENSIS makensis REQUIRED)
set(package_name Duruvu-${PROJECT_VERSION}-windows-x64)
set(packages ${PROJECT_BINARY_DIR}/packages)
set(DURUVU_STAGE ${packages}/${package_name})
set(zip ${packages}/${package_name}.zip)
set(DURUVU_INSTALLER ${packages}/${package_name}-installer.exe)
set(DURUVU_ICON ${PROJECT_BINARY_DIR}/windows-icon/duruvu.ico)

configure_file(${PROJECT_SOURCE_DIR}/data/windows/LLEGIU-ME.txt.in ${packages}/LLEGIU-ME.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/installer.nsi.in ${packages}/installer.nsi @ONLY)
set(unix2dos sed -i "s/$/\\r/")
add_custom_command(
    OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DURUVU_STAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DURUVU_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:duruvu> $<TARGET_FILE:duruvu-classe>
            $<TARGET_FILE:duruvu-informe> ${DURUVU_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${packages}/LLEGIU-ME.txt ${DURUVU_STAGE}/LLEGIU-ME.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${DURUVU_STAGE}/LLICENCIA.txt
    # Notepad of older Windows needs CR LF line ends.
    COMMAND ${unix2dos} ${DURUVU_STAGE}/LLEGIU-ME.txt ${DURUVU_STAGE}/LLICENCIA.txt
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${packages} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip
            ${package_name}
    DEPENDS duruvu duruvu-classe duruvu-informe ${packages}/LLEGIU-ME.txt ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)
add_custom_command(
    OUTPUT ${DURUVU_INSTALLER}
    COMMAND ${DURUVU_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${packages}/installer.nsi
    DEPENDS ${zip} ${packages}/installer.nsi ${DURUVU_ICON}
    VERBATIM)
add_custom_target(windows_packages DEPENDS ${zip} ${DURUVU_INSTALLER})
