# The Debian packages, made by CPack (cpack -G DEB in the build folder):
#   semailles         the game, the analysis tool, their assets, a desktop entry, an icon, man pages
#   semailles-server  the backend and the room service, their systemd units, /etc/semailles/
# The install rules of each layer go to the component of its package (see the root CMakeLists.txt);
# this file adds what belongs to no layer. A program that does not exist yet in this tree (the room
# service) gets its unit, configuration and man page once its target exists.
set(packaging ${CMAKE_CURRENT_LIST_DIR})

# Man pages: one per program, its version filled in.
foreach(page IN ITEMS semailles.6:game semailles-analyse.1:game semailles-backend.8:server semailles-rooms.8:server)
  string(REPLACE ":" ";" parts ${page})
  list(GET parts 0 file)
  list(GET parts 1 component)
  string(REGEX REPLACE "\\.[0-9]$" "" program ${file})
  string(REGEX MATCH "[0-9]$" section ${file})
  if(TARGET ${program} AND EXISTS ${packaging}/man/${file})
    set(VERSION ${PROJECT_VERSION})
    configure_file(${packaging}/man/${file} ${PROJECT_BINARY_DIR}/man/${file} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
  endif()
endforeach()

install(FILES ${packaging}/semailles.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${packaging}/semailles.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)

# The services: a unit and a default configuration each. Both go where the system looks for them,
# whatever the install prefix.
set(server_conffiles "")
foreach(service IN ITEMS backend rooms)
  if(TARGET semailles-${service})
    install(FILES ${packaging}/systemd/semailles-${service}.service DESTINATION /lib/systemd/system COMPONENT server)
    install(FILES ${packaging}/etc/${service}.conf DESTINATION /etc/semailles COMPONENT server)
    string(APPEND server_conffiles "/etc/semailles/${service}.conf\n")
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/conffiles "${server_conffiles}")

# The front for several nodes: the script that writes HAProxy's configuration and its output for three.
install(PROGRAMS ${packaging}/haproxy/semailles-haproxy-config DESTINATION ${CMAKE_INSTALL_DATADIR}/semailles/haproxy
        COMPONENT server)
install(FILES ${packaging}/haproxy/haproxy.cfg DESTINATION ${CMAKE_INSTALL_DATADIR}/semailles/haproxy COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME semailles)
set(CPACK_PACKAGE_VENDOR "Semailles")
set(CPACK_PACKAGE_CONTACT "Semailles maintainers <semailles@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME semailles)
set(CPACK_DEBIAN_GAME_DESCRIPTION "Four-row mancala board game
Sow and capture on a board of four rows of eight holes, against an adaptive computer opponent or
a friend on the same device, in a window or in the terminal. Includes semailles-analyse, which runs
the rules and the computer's searches from the command line.")
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-noto-cjk")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME semailles-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "Servers of the Semailles board game
The game backend (accounts, records, teams, the zones of the map) and the room service of online
matches, as systemd services running as their own user in a sandbox.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${packaging}/debian-server/postinst ${packaging}/debian-server/prerm ${packaging}/debian-server/postrm
  ${PROJECT_BINARY_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Every program answers --version with its name and the version.
foreach(program IN ITEMS semailles semailles-analyse semailles-backend semailles-rooms)
  if(TARGET ${program})
    add_test(NAME version.${program} COMMAND ${program} --version)
    set_tests_properties(version.${program} PROPERTIES PASS_REGULAR_EXPRESSION "^${program} ${PROJECT_VERSION}\n$")
  endif()
endforeach()

# Builds both packages, installs them into this machine, runs what they hold, removes them. It needs
# root and dpkg, and leaves alone a machine where Semailles is installed already (skipped, 77).
add_test(NAME package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/package_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(package PROPERTIES SKIP_RETURN_CODE 77 LABELS package TIMEOUT 600)
